/*
 * Sets up and tears down a board and answers questions about what stands on it. The searches walk
 * the grid row by row and leave the choice to the caller's predicate, appending to lists the
 * caller owns. The neighbour searches build on one another, from a single step up to whole lists,
 * and rely on getCell's range check at the edges. Positions on screen come from the view, and
 * delayed work goes to the rules' clock.
 */
#include "board/Board.h"

#include "board/BoardRules.h"
#include "board/CandyList.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "board/RulesClock.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/base/RefPtr.h"

// The board's core: its life cycle, geometry and queries. Building and drawing, matches, hints,
// the refill, special candies and the turn each have a file of their own (Board*.cpp).

using board_rules::isAlive;
using board_rules::kFour;

Board::Board(const BoardInfo& info, GameContext& game) : context(game) {
    copyFrom(info);
}

// The clock is cleared first, so that no event of this board can fire on a half-destroyed one.
// Cells are deleted because the board owns them; candies go back to their factory.
Board::~Board() {
    if (clock) clock->cancel(this);
    for (auto& row : grid)
        for (Cell*& cell : row) {
            delete cell;
            cell = nullptr;
        }
    returnCandies();
    deletePendingLists();
}

void Board::returnCandies() {
    SpawnManager* factory = context.spawner;
    auto giveBack = [factory](CandySprite* candy) {
        if (!candy) return;
        // Leaving the parent may drop the last reference, so this one keeps the candy alive until
        // the factory has it.
        engine::RefPtr<CandySprite> keep(candy);
        // Out of the drawing layers, so the pool hands out parentless candies only.
        candy->removeFromParent();
        factory->returnCandySprite(candy);
    };
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            giveBack(candies[r][c]);
            giveBack(groundCandies[r][c]);
            giveBack(bottomCandies[r][c]);
            for (CandySprite* top : topCandies[r][c])
                giveBack(top);
            // The slots are emptied so that the board keeps no pointer to a candy the factory may
            // hand out again.
            candies[r][c] = groundCandies[r][c] = bottomCandies[r][c] = nullptr;
            topCandies[r][c].clear();
        }
}

// --- Geometry ---

engine::Vec2 Board::getCellPos(float row, float col) const {
    return layer->getCellPos(this, row, col);
}

engine::Vec2 Board::getCellWorldPos(const pro::IntVec2& pos) const {
    return layer->getCellWorldPos(this, pos);
}

bool Board::getNeighborPos(const pro::IntVec2& pos, pro::Direction d, pro::IntVec2* out) {
    const bool straight = d == pro::Direction::Up || d == pro::Direction::Left || d == pro::Direction::Down ||
                          d == pro::Direction::Right;
    pro::IntVec2 step;
    // A diagonal is refused even though it has a step of its own; out then receives pos unchanged.
    // A straight step off the grid also returns false, but out still receives the position
    // outside.
    if (!straight || !pro::directionStep(d, step)) {
        if (out) *out = pos;
        return false;
    }
    const pro::IntVec2 moved = pos + step;
    if (out) *out = moved;
    return isOnGrid(moved);
}

// --- Queries ---

CandySprite* Board::getTopmostCandy(int row, int col) const {
    if (!isOnGrid(row, col)) return nullptr;
    const auto& stack = topCandies[row][col];
    return stack.count > 0 ? stack[stack.count - 1] : nullptr;
}

Cell* Board::getCell(const CellPredicate& pred) const {
    for (auto& row : grid)
        for (Cell* cell : row)
            if (pred(cell)) return cell;
    return nullptr;
}

// With unique, cells already in out before the call are skipped too, so several calls can build
// one union. The result counts only what this call added: if two cells match and one is already
// listed, it is 1.
int Board::getCells(const CellPredicate& pred, pro::List<Cell*>& out, bool unique) const {
    int added = 0;
    for (auto& row : grid)
        for (Cell* cell : row) {
            if (unique && out.contains(cell)) continue;
            if (!pred(cell)) continue;
            out.add(cell);
            ++added;
        }
    return added;
}

int Board::getAliveCandies(const CandyPredicate& pred, pro::List<CandySprite*>& out, bool unique) const {
    int added = 0;
    for (auto& row : grid)
        for (Cell* cell : row) {
            // The cells must have been built by now, since each is used without a null test. A
            // cell that does not exist in the level's shape counts as having no candy.
            CandySprite* candy = cell->info.exists ? cell->getCandy() : nullptr;
            if (!candy || !isAlive(candy)) continue;
            if (unique && out.contains(candy)) continue;
            if (!pred(cell, candy)) continue;
            out.add(candy);
            ++added;
        }
    return added;
}

bool Board::hasAliveCandy(CandyType type) const {
    for (auto& row : grid)
        for (Cell* cell : row) {
            const CandySprite* candy = cell->info.exists ? cell->getCandy() : nullptr;
            if (candy && isAlive(candy) && candy->kind.type == type) return true;
        }
    return false;
}

int Board::getAliveCellsAndCandies(const CandyPredicate& pred, pro::List<Cell*>* cellsOut,
                                   pro::List<CandySprite*>* candiesOut) const {
    int added = 0;
    for (auto& row : grid)
        for (Cell* cell : row) {
            CandySprite* candy = cell->info.exists ? cell->getCandy() : nullptr;
            // The predicate comes last, so it sees only living candies. Either list may be null,
            // and with both null this just counts.
            if (!candy || !isAlive(candy) || !pred(cell, candy)) continue;
            if (cellsOut) cellsOut->add(cell);
            if (candiesOut) candiesOut->add(candy);
            ++added;
        }
    return added;
}

Cell* Board::getNeighborCell(const Cell* c, pro::Direction8 d, bool) const {
    pro::IntVec2 step;
    if (!c || !pro::directionStep(d, step)) return nullptr;
    return getCell(c->getPos() + step);
}

// Goes through the cell at pos, so a start off the grid gives null even when the step would lead
// back onto it.
Cell* Board::getNeighborCell(const pro::IntVec2& pos, pro::Direction8 d, bool) const {
    return getNeighborCell(getCell(pos), d);
}

void Board::getNeighborCells(const Cell* c, const CandyPredicate& pred, pro::List<Cell*>& out, bool) const {
    for (pro::Direction8 d : kFour) {
        Cell* n = getNeighborCell(c, d);
        // The candy passed to pred may be null here, and the cell may be one that does not exist;
        // the predicate has to cope with both.
        if (n && !out.contains(n) && pred(n, n->getCandy())) out.add(n);
    }
}

void Board::getNeighborCells(const pro::List<Cell*>& cs, const CandyPredicate& pred, pro::List<Cell*>& out,
                             bool) const {
    // All starts share out, so a neighbour common to two of them is added once. Two adjacent
    // starts can add each other if pred accepts them.
    for (const Cell* c : cs)
        getNeighborCells(c, pred, out);
}

void Board::getNeighborCandies(const CandySprite* c, const CandyPredicate& pred, pro::List<CandySprite*>& out,
                               bool) const {
    if (!c) return;
    for (pro::Direction8 d : kFour) {
        // Starts from the candy's own row and col, which must match its place on the grid. Unlike
        // the alive searches, this leaves it to pred to turn down a candy being destroyed.
        Cell* n = getNeighborCell(pro::IntVec2{c->row, c->col}, d);
        CandySprite* candy = n && n->info.exists ? n->getCandy() : nullptr;
        if (candy && !out.contains(candy) && pred(n, candy)) out.add(candy);
    }
}

void Board::getNeighborCandies(const pro::List<CandySprite*>& cs, const CandyPredicate& pred,
                               pro::List<CandySprite*>& out, bool) const {
    for (const CandySprite* c : cs)
        getNeighborCandies(c, pred, out);
}

// Looks at the main layer only; empty slots count as quiet, and so does a candy in the Converted
// state.
bool Board::checkQuiet() const {
    for (const auto& row : candies)
        for (const CandySprite* candy : row)
            if (candy && candy->state != CandySprite::Converted && candy->state != CandySprite::Idle)
                return false;
    return true;
}

void Board::runLater(const void* owner, float delay, Callback fn) {
    if (!clock) {
        // Without a clock fn has finished before this returns, whatever the delay, so a caller
        // must have its state ready beforehand.
        fn();
        return;
    }
    clock->schedule(owner, delay, std::move(fn));
}
