/*
 * Records a candy's route as a short list of steps and turns it into timed engine actions. The add
 * methods all pass through addStep, which merges a step into the previous one where it can.
 * getDuration and makeAction then read the merged list and use the same move and warp times, so
 * the reported length fits the motion.
 */
#include "board/CandyPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/Board.h"
#include "board/IBoardView.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"

namespace {

constexpr float kCellFallTime = 0.13f;
constexpr float kDiagonalFactor = 1.3f;
constexpr float kWarpTime = 0.065f;

// The grid step (row, col) of a step direction, diagonals included.
pro::IntVec2 stepOf(int dir) {
    // Directions are bit sets, so a diagonal yields both a row and a column step.
    const int dRow = (dir & int(pro::Direction::Down)) ? 1 : (dir & int(pro::Direction::Up)) ? -1 : 0;
    const int dCol = (dir & int(pro::Direction::Right)) ? 1 : (dir & int(pro::Direction::Left)) ? -1 : 0;
    return {dRow, dCol};
}

bool isStraight(int dir) {
    return dir == 1 || dir == 2 || dir == 4 || dir == 8;
}

float moveTime(const CandyPath::STEP& s) {
    // Time grows with the square root of the distance, as in a fall from rest: one cell takes
    // 0.13, four cells 0.26, and one diagonal cell about 0.17.
    return kCellFallTime * std::sqrt(float(s.move.count)) * (isStraight(s.move.dir) ? 1.0f : kDiagonalFactor);
}

// A step's length as its action has it (a warp's exit places the candy at once, then fades it in).
float stepTime(const CandyPath::STEP& s) {
    switch (s.kind) {
    case CandyPath::Delay:
        // A negative delay counts as no time, so it cannot shorten the total.
        return std::max(0.0f, s.delay);
    case CandyPath::Move:
        return moveTime(s);
    default:
        return kWarpTime;
    }
}

} // namespace

CandyPath::CandyPath() {
    steps.setSize(8);
}

// Merging also changes the timing: one cell down followed by three becomes a run of four taking
// 0.26, where separate steps would take about 0.36 and slow the fall in between. A merged move
// keeps the value of the first step.
void CandyPath::addStep(const STEP& s) {
    if (steps.count > 0) {
        STEP& last = steps[steps.count - 1];
        if (last.kind == s.kind) {
            if (s.kind == Delay) {
                last.delay += s.delay;
                return;
            }
            if (s.kind == Move && last.move.dir == s.move.dir) {
                last.move.count = int16_t(last.move.count + s.move.count);
                return;
            }
            // A second warp hop right after one is the same hop.
            if (s.kind == WarpIn || s.kind == WarpOut) return;
        }
    }
    steps.add(s);
}

void CandyPath::addDelay(float t) {
    STEP s;
    s.kind = Delay;
    s.delay = t;
    addStep(s);
}

void CandyPath::addMove(int dRow, int dCol, int value) {
    if (dRow == 0 && dCol == 0) return;
    int dir = dRow > 0 ? int(pro::Direction::Down) : dRow < 0 ? int(pro::Direction::Up) : 0;
    dir |= dCol > 0 ? int(pro::Direction::Right) : dCol < 0 ? int(pro::Direction::Left) : 0;
    STEP s;
    s.kind = Move;
    s.move.dir = int16_t(dir);
    // One count serves both axes, so a move must be straight or an exact diagonal: (2, -2) becomes
    // Down with Left and a count of 2.
    s.move.count = int16_t(dRow != 0 ? std::abs(dRow) : std::abs(dCol));
    s.value = value;
    addStep(s);
}

void CandyPath::addHole(int row, int col, pro::Direction in, pro::Direction out) {
    STEP warpIn;
    warpIn.kind = WarpIn;
    warpIn.move.dir = int16_t(in);
    warpIn.move.count = 0;
    addStep(warpIn);
    STEP warpOut;
    warpOut.kind = WarpOut;
    warpOut.move.dir = int16_t(out);
    // An exit step has no distance, so move.count carries the target row and value the target
    // column, as makeAction reads them.
    warpOut.move.count = int16_t(row);
    warpOut.value = col;
    addStep(warpOut);
}

void CandyPath::addPath(const CandyPath& other) {
    // Going through addStep lets the first added step merge with the last one already here.
    for (const STEP& s : other.steps)
        addStep(s);
}

void CandyPath::copyTo(CandyPath& other) const {
    // Replaces whatever other held; the steps are already merged and are copied as they stand.
    other.steps.clear();
    other.steps.setSize(steps.count);
    for (const STEP& s : steps)
        other.steps.add(s);
}

float CandyPath::getDuration() const {
    // Summed as a sequence of the steps' actions sums them, so the move ends on the same frame.
    double time = 0.0;
    for (const STEP& s : steps)
        time += double(stepTime(s));
    return float(time);
}

// Appends to actions in step order. Moves are relative, so the actions must run one after another
// from the candy's starting position.
void CandyPath::makeAction(std::vector<engine::FiniteTimeAction*>& actions, Board* board) const {
    const engine::Size cell = board->layer->getCellSize();
    for (const STEP& s : steps) {
        if (s.kind == Delay) {
            actions.push_back(engine::DelayTime::create(s.delay));
            continue;
        }
        const pro::IntVec2 d = stepOf(s.move.dir);
        // Rows grow downward, screen y upward.
        const engine::Vec2 oneCell(float(d.col) * cell.width, float(-d.row) * cell.height);
        if (s.kind == Move) {
            actions.push_back(engine::MoveBy::create(moveTime(s), oneCell * float(s.move.count)));
        } else if (s.kind == WarpIn) {
            // Out through the far side of the entrance: away from its feeder.
            actions.push_back(engine::Spawn::create(engine::MoveBy::create(kWarpTime, oneCell * -1.0f),
                                                    engine::FadeOut::create(kWarpTime)));
        } else {
            // In from the exit's feeder side.
            const engine::Vec2 target = board->getCellPos(float(s.move.count), float(s.value));
            // The candy jumps to one cell beyond the target in the exit's direction, then slides
            // back onto it while fading in. With direction Up it appears one cell above and moves
            // down.
            actions.push_back(engine::MoveTo::create(0.0f, target + oneCell));
            actions.push_back(engine::Spawn::create(engine::MoveBy::create(kWarpTime, oneCell * -1.0f),
                                                    engine::FadeIn::create(kWarpTime)));
        }
    }
}
