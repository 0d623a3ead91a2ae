/*
 * Picks the spot just outside a cell where new candies appear and spaces them in time.
 * initWithCell has to run first, since the other methods work on the cell, board, level and
 * factory it stores.
 */
#include "board/CandySource.h"

#include <algorithm>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "level/Level.h"

void CandySource::initWithCell(Cell* c, Board* b, Level* l) {
    cell = c;
    board = b;
    level = l;
    factory = b->context.spawner;
    delay = 0.0f;
    resetPos();
}

// spawnPos is stored, not derived on each spawn, so this must run again whenever the cell's
// gravity changes.
void CandySource::resetPos() {
    if (!cell) return;
    const pro::IntVec2 p = cell->getPos();
    switch (cell->info.gravity) {
    case 2:
        spawnPos = {p.row, p.col - 1};
        break;
    case 4:
        spawnPos = {p.row + 1, p.col};
        break;
    case 8:
        spawnPos = {p.row, p.col + 1};
        break;
    default:
        spawnPos = {p.row - 1, p.col};
        break;
    }
}

void CandySource::update(float dt) {
    delay = std::max(0.0f, delay - dt);
}

CandyKind CandySource::getNextKind() {
    return level ? level->generateNewCandy(*board->context.random, false, CandyColor::None, CandyColor::None)
                 : CandyKind{};
}

CandySprite* CandySource::spawnNewCandy(float& delayOut) {
    // Handed out before it grows: three spawns with no update between them get 0, 0.13 and 0.26 s,
    // leaving 0.39 s for update to run down to zero.
    delayOut = delay;
    if (!factory || !board) return nullptr;
    CandySprite* candy = factory->spawnCandySprite(getNextKind(), board);
    if (!candy) return nullptr;
    if (board->layer) board->layer->addChildCandy(spawnPos.row, spawnPos.col, candy, board);
    candy->row = spawnPos.row;
    candy->col = spawnPos.col;
    delay += kSpawnSpacing;
    return candy;
}
