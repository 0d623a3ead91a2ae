#include "board/Board.h"

#include <cstdint>

#include "board/BoardRules.h"
#include "board/CandySource.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/BigCandySprite.h"
#include "candy/CandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

// The refill (falls, slides, warps and spawns), the belts and the gravity map.

using board_rules::isFixedShape;
using board_rules::kFour;

// --- Refilling ---

namespace {

constexpr const char* kGravityArrow = "images/plist/img_candy/move_arrow.png";
constexpr uint8_t kGravityArrowOpacity = 200;
constexpr float kGravityArrowStep = 0.1f;
constexpr float kBeltTime = 0.4f;
constexpr float kBeltHalfTime = 0.2f;
// Planning stops after this many passes: only a level whose gravity runs in a circle gets there.
constexpr int kMaxFillPasses = 4 * kBoardRows * kBoardCols;

// The grid step toward the feeder of a gravity; false for a value that feeds nothing.
bool feederStep(int gravity, pro::IntVec2& step) {
    const bool straight = gravity == 1 || gravity == 2 || gravity == 4 || gravity == 8;
    return straight && pro::directionStep(pro::Direction8(gravity), step);
}

// The diagonal cells a slide into an empty cell may come from, in the order they are tried.
struct SlideSources {
    int gravity;
    pro::IntVec2 first, second;
};
constexpr SlideSources kSlideSources[] = {
    {1, {-1, -1}, {-1, 1}},
    {2, {-1, -1}, {1, -1}},
    {4, {1, -1}, {1, 1}},
    {8, {-1, 1}, {1, 1}},
};

bool isWall(const Cell* cell) {
    return !cell->info.exists && !cell->info.passThrough;
}

// Pictures of the arrow point right; it turns to point the way candies fall.
float arrowRotation(int gravity) {
    switch (gravity) {
    case 1:
        return 90.0f;
    case 4:
        return -90.0f;
    case 8:
        return 180.0f;
    default:
        return 0.0f;
    }
}

} // namespace

bool Board::isRemovingCandy() const {
    for (int r = firstRow; r < firstRow + rowCount; ++r)
        for (int c = firstCol; c < firstCol + colCount; ++c)
            if (const CandySprite* candy = getCandy(r, c); candy && candy->state == CandySprite::Destroying)
                return true;
    return false;
}

int Board::fillPass(bool straightOnly) {
    int filled = 0;
    for (int r = firstRow; r < firstRow + rowCount; ++r)
        for (int c = firstCol; c < firstCol + colCount; ++c) {
            const Cell* cell = getCell(r, c);
            if (cell && cell->info.exists && !candies[r][c] && getCanFillCandy(r, c, straightOnly)) ++filled;
        }
    return filled;
}

bool Board::dropCandies() {
    if (isRemovingCandy()) return false;
    bool moved = false;
    int passes = 0;
    auto fills = [&](bool straightOnly) {
        ++passes;
        return fillPass(straightOnly) > 0;
    };
    bool round = true;
    while (round && passes < kMaxFillPasses) {
        round = false;
        while (passes < kMaxFillPasses && fills(true))
            round = true;
        if (fills(false)) round = true;
        moved = moved || round;
    }
    if (round) engine::log("board %d: the refill does not settle; its gravity runs in a circle", index);
    if (!moved) return false;
    startPlannedMoves();
    return true;
}

void Board::startPlannedMoves() {
    for (int r = firstRow; r < firstRow + rowCount; ++r)
        for (int c = firstCol; c < firstCol + colCount; ++c)
            if (CandySprite* candy = getCandy(r, c);
                candy && candy->state == CandySprite::Idle && candy->path.getCount() > 0)
                candy->startMoving();
}

CandySprite* Board::getCanFillCandy(int row, int col, bool straightOnly) {
    Cell* cell = getCell(row, col);
    if (!cell) return nullptr;
    if (cell->isSource) {
        float delay = 0.0f;
        CandySprite* candy = cell->source ? cell->source->spawnNewCandy(delay) : nullptr;
        if (candy) candy->addNextMovePos(row, col, delay);
        return candy;
    }
    if (cell->info.warpOut > 0) {
        const Cell* entrance = cell->warpInCell;
        // A hidden entrance is not part of the board shown: the exit is fed like any cell.
        if (entrance && entrance->nodes.count > 0 && entrance->nodes[0]->isVisible())
            return takeFromWarp(cell);
    }
    bool blocked = false;
    if (CandySprite* candy = queryStraightDrop(row, col, blocked)) return candy;
    if (blocked && !straightOnly)
        if (CandySprite* candy = queryDiagonalDrop(row, col, cell->info.gravity)) return candy;
    return queryStraightDrop2x2(row, col);
}

CandySprite* Board::takeFromWarp(Cell* exit) {
    const Cell* entrance = exit->warpInCell;
    CandySprite* candy = entrance->getCandy();
    // A part of a 2x2 object never hops alone: the block would come apart.
    if (!candy || entrance->moveBlock > 0 || !candy->isMovable() || candy->state != CandySprite::Idle ||
        isFixedShape(candy))
        return nullptr;
    candy->addNextMovePos(exit->info.row, exit->info.col, pro::Direction(entrance->info.gravity),
                          pro::Direction(exit->info.gravity));
    return candy;
}

CandySprite* Board::queryStraightDrop(int row, int col, bool& blocked) {
    blocked = false;
    // The target and every cell where the path turns, from the target up the chain.
    pro::List<pro::IntVec2> turns;
    turns.add({row, col});
    const Cell* current = getCell(row, col);
    int gravity = current ? current->info.gravity : 0;
    for (int steps = 0; current; ++steps) {
        pro::IntVec2 step;
        const Cell* feeder =
            feederStep(current->info.gravity, step) ? getCell(current->getPos() + step) : nullptr;
        // A chain longer than the grid runs in a circle: nothing comes down it.
        if (!feeder || isWall(feeder) || (feeder->info.exists && feeder->moveBlock > 0) ||
            steps >= kBoardRows * kBoardCols) {
            blocked = true;
            return nullptr;
        }
        CandySprite* candy = feeder->getCandy();
        if (!candy) {
            // The cell will be fed from there later.
            if (feeder->isSource || feeder->info.warpOut > 0) return nullptr;
            if (feeder->info.gravity != gravity) {
                turns.add(feeder->getPos());
                gravity = feeder->info.gravity;
            }
            current = feeder;
            continue;
        }
        if (!candy->isMovable()) {
            blocked = true;
            return nullptr;
        }
        if (candy->state != CandySprite::Idle || isFixedShape(candy)) return nullptr;
        for (int i = turns.count - 1; i >= 0; --i)
            candy->addNextMovePos(turns[i].row, turns[i].col, true, 0);
        return candy;
    }
    return nullptr;
}

CandySprite* Board::queryDiagonalDrop(int row, int col, int gravity) {
    const Cell* target = getCell(row, col);
    if (!target || !target->info.exists) return nullptr;
    for (const SlideSources& sources : kSlideSources) {
        if (sources.gravity != gravity) continue;
        for (const pro::IntVec2& offset : {sources.first, sources.second}) {
            const Cell* cell = getCell(row + offset.row, col + offset.col);
            if (!cell || !cell->info.exists || cell->moveBlock > 0 || cell->info.gravity != gravity) continue;
            CandySprite* candy = cell->getCandy();
            if (!candy || !candy->isMovable() || candy->state != CandySprite::Idle || isFixedShape(candy))
                continue;
            candy->addNextMovePos(row, col, true, 0);
            return candy;
        }
    }
    return nullptr;
}

CandySprite* Board::queryStraightDrop2x2(int row, int col) {
    if (row < 1 || getCandy(row, col + 1)) return nullptr;
    auto* left = dynamic_cast<BigCandySprite*>(getCandy(row - 1, col));
    auto* right = dynamic_cast<BigCandySprite*>(getCandy(row - 1, col + 1));
    if (!left || !right || left->kind.type != CandyType::Bigcup || right->kind.type != CandyType::Bigcup ||
        !left->getMaster() || left->getMaster() != right->getMaster())
        return nullptr;
    const BigCandySprite* master = left->getMaster();
    const pro::IntVec2 size = master->getCandySize();
    // The cup steps straight down onto open cells only.
    for (int dc = 0; dc < size.col; ++dc) {
        const Cell* below = getCell(row, col + dc);
        if (!below || !below->info.exists || below->moveBlock > 0 || below->info.gravity != 1) return nullptr;
    }
    // Every part must be still and free: a cup already falling is not moved again until it lands,
    // and a cup with one half held stays whole where it is.
    pro::List<CandySprite*> parts;
    for (int dr = size.row - 1; dr >= 0; --dr)
        for (int dc = 0; dc < size.col; ++dc) {
            CandySprite* part = getCandy(master->row + dr, master->col + dc);
            const Cell* cell = getCell(master->row + dr, master->col + dc);
            if (!part || part->state != CandySprite::Idle || (cell && cell->moveBlock > 0)) return nullptr;
            parts.add(part);
        }
    for (CandySprite* part : parts)
        part->addNextMovePos(part->row + 1, part->col, true, 0);
    return left;
}

// --- Belts ---

void Board::moveConveyers() {
    pro::List<Ring*> rings;
    getConveyerList(rings);
    for (const Ring* ring : rings) {
        if (!canRingMove(*ring)) continue;
        for (const pro::IntVec2& p : *ring) {
            const Cell* cell = getCell(p);
            if (!cell || !isOnGrid(cell->info.nextConveyerPos)) continue;
            const pro::IntVec2 n = cell->info.nextConveyerPos;
            // The main candy, the floor, then the top stack from the bottom up; the ground stays.
            pro::List<CandySprite*> riders;
            if (CandySprite* main = getCandy(p.row, p.col)) riders.add(main);
            if (CandySprite* bottom = getBottomCandy(p.row, p.col)) riders.add(bottom);
            for (CandySprite* top : topCandies[p.row][p.col])
                riders.add(top);
            for (CandySprite* rider : riders)
                moveOnBelt(rider, p, n);
        }
    }
    for (Ring* ring : rings)
        delete ring;
}

bool Board::canRingMove(const Ring& ring) const {
    // A stone never moves, and carrying the cells of a 2x2 object one by one would tear it apart: a
    // ring holding either stands still, because every object of a ring moves or none does.
    for (const pro::IntVec2& p : ring)
        if (const CandySprite* main = getCandy(p.row, p.col))
            if (!main->isConveyable() || isFixedShape(main)) return false;
    return true;
}

void Board::moveOnBelt(CandySprite* candy, const pro::IntVec2& from, const pro::IntVec2& to) {
    candy->putOffBoard();
    ++busyCount;
    ++beltRiders;
    std::vector<engine::FiniteTimeAction*> steps;
    const engine::Vec2 target = getCellPos(float(to.row), float(to.col));
    const pro::IntVec2 d = to - from;
    if (std::abs(d.row) + std::abs(d.col) == 1) {
        steps.push_back(engine::MoveTo::create(kBeltTime, target));
    } else {
        // The ring's tail hands over to its head: out past the tail's end, in before the head.
        const pro::IntVec2 past = getNextConveyerPos(from, getCell(from)->info.conveyer);
        const pro::IntVec2 before = getPrevConveyerPos(to, getCell(to)->info.conveyer);
        const engine::Vec2 entry = getCellPos(float(before.row), float(before.col));
        steps.push_back(engine::MoveTo::create(kBeltHalfTime, getCellPos(float(past.row), float(past.col))));
        steps.push_back(engine::CallFunc::create([candy, entry] { candy->setPosition(entry); }));
        steps.push_back(engine::MoveTo::create(kBeltHalfTime, target));
    }
    candy->runAction(engine::Sequence::create(steps));
    // Both ways take kBeltTime (two halves add up to it exactly).
    candy->runLater(kBeltTime, [this, candy, to] { landBeltRider(candy, to); });
}

void Board::landBeltRider(CandySprite* candy, const pro::IntVec2& to) {
    candy->putOnBoard(to.row, to.col);
    --busyCount;
    // Neighbours are known only once every rider of the step is down.
    if (--beltRiders > 0) return;
    for (auto& row : topCandies)
        for (const pro::List<CandySprite*>& stack : row)
            for (CandySprite* top : stack)
                top->onBeltsLanded();
}

// --- The gravity map ---

void Board::showGravityMap() {
    bool shown[kBoardRows][kBoardCols] = {};
    for (auto& row : grid)
        for (Cell* cell : row)
            if (cell->info.exists && cell->isSource) showGravityArrows(cell, 0, shown);
}

void Board::showGravityArrows(Cell* cell, int depth, bool (&shown)[kBoardRows][kBoardCols]) {
    const pro::IntVec2 p = cell->getPos();
    shown[p.row][p.col] = true;
    if (cell->info.exists && layer)
        if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(kGravityArrow)) {
            arrow->setOpacity(kGravityArrowOpacity);
            arrow->setVisible(false);
            layer->showEffect(
                arrow, getCellCenter(cell), arrowRotation(cell->info.gravity), 1.0f,
                engine::Sequence::create(engine::DelayTime::create(float(depth) * kGravityArrowStep),
                                         engine::Show::create(), engine::DelayTime::create(kGravityArrowStep),
                                         engine::RemoveSelf::create()),
                0);
        }
    pro::IntVec2 ownFeeder;
    const bool fed = feederStep(cell->info.gravity, ownFeeder);
    for (pro::Direction8 d : kFour) {
        Cell* next = getNeighborCell(cell, d);
        pro::IntVec2 step, back;
        pro::directionStep(d, step);
        if (!next || shown[next->info.row][next->info.col] || (fed && step == ownFeeder)) continue;
        // next is fed from this cell.
        if (feederStep(next->info.gravity, back) && back == pro::IntVec2{-step.row, -step.col})
            showGravityArrows(next, depth + 1, shown);
    }
}
