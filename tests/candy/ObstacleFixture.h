#pragma once

#include <string>
#include <vector>

#include "candy/BigCandySprite.h"
#include "candy/CandyPatternFixture.h"
#include "candy/TopCandySprite.h"

// How a hit reaches an obstacle in the rules tables: a plain candy of a colour matched beside it, or
// a hit of a reason straight on it (lines and bombs hit with Blast, rainbows with ColorBlast).
struct Hit {
    ExplosionReason reason;
    CandyColor color = CandyColor::None;
};
inline Hit besideMatch(CandyColor c) {
    return {ExplosionReason::Match, c};
}
inline const Hit kLineHit{ExplosionReason::Blast};
inline const Hit kRainbowHit{ExplosionReason::ColorBlast};
inline const Hit kBoosterHit{ExplosionReason::Booster};
inline const Hit kTriggerHit{ExplosionReason::Triggered};
inline const Hit kBoardTriggerHit{ExplosionReason::BoardTrigger};

// A board (see SpecialCandyTest) on which obstacles are placed and hit the way play hits them.
class ObstacleTest : public SpecialCandyTest {
protected:
    // A new empty board of a level with one goal (id, 20) and a spare red goal.
    void freshBoard(int goal) {
        TearDown();
        probes.clear();
        SetUp();
        buildBoardWith({{goal, 20}, {3, 50}});
    }
    // The first goal's count once what is flying to it has arrived.
    int goalLeft() {
        for (int frames = 0; board->sweepCount > 0 && frames < 120; ++frames)
            step();
        return level->targets[0].remaining;
    }

    // A match of colour beside (row, col): a plain candy on the left (or right) cell, destroyed
    // as a member of a run, hits its neighbours.
    void matchBeside(int row, int col, CandyColor color) {
        const int c = col > 0 ? col - 1 : col + 1;
        if (CandySprite* old = board->getCandy(row, c)) old->destroyImmediately(true, true);
        CandySprite* partner = place(row, c, kindOf(CandyType::Color, color));
        partner->destroy(++uid, ExplosionReason::Match, 0, false, CandyColor::None);
    }
    void apply(const Hit& hit, int row, int col) {
        if (hit.reason == ExplosionReason::Match) {
            matchBeside(row, col, hit.color);
        } else if (CandySprite* target = board->getCandy(row, col)) {
            target->destroy(++uid, hit.reason, 600, false, hit.color);
        }
        stepSeconds(0.5f);
    }
    // A layer of kind pushed on the top stack of (row, col), holding its counters.
    CandySprite* addTop(int row, int col, CandyKind kind) {
        CandySprite* top = board->addNewTopCandy(row, col, kind);
        if (auto* t = dynamic_cast<TopCandySprite*>(top)) t->onAttach();
        return top;
    }
    void expectBlocks(int row, int col, int match, int move, int swap) {
        const Cell* cell = board->getCell(row, col);
        EXPECT_EQ(cell->matchBlock, match);
        EXPECT_EQ(cell->moveBlock, move);
        EXPECT_EQ(cell->swapBlock, swap);
    }

    // A 2 x 2 object with its top-left at (row, col), put together as the board builds one: the
    // master (level 0) and three parts (level 1) pointing to it.
    BigCandySprite* placeBlock(int row, int col, CandyType type, CandyColor color = CandyColor::None) {
        auto* master = dynamic_cast<BigCandySprite*>(place(row, col, {type, color, 0}));
        master->setMaster(master);
        for (int k = 1; k < 4; ++k)
            if (auto* part = dynamic_cast<BigCandySprite*>(place(row + k / 2, col + k % 2, {type, color, 1})))
                part->setMaster(master);
        return master;
    }
    bool blockGone(int row, int col) const {
        for (int k = 0; k < 4; ++k)
            if (board->getCandy(row + k / 2, col + k % 2)) return false;
        return true;
    }

    int uid = 100;
};
