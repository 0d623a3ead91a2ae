#pragma once

#include <string>
#include <vector>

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
inline const Hit kLine{ExplosionReason::Blast};
inline const Hit kRainbow{ExplosionReason::ColorBlast};
inline const Hit kBooster{ExplosionReason::Booster};
inline const Hit kTrigger{ExplosionReason::Triggered};
inline const Hit kBoardTrigger{ExplosionReason::BoardTrigger};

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
    int goalLeft() const { return level->targets[0].remaining; }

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
        CandySprite* top = layer->addNewTopCandy(row, col, kind, board);
        if (auto* t = dynamic_cast<TopCandySprite*>(top)) t->onAttach();
        return top;
    }
    void expectBlocks(int row, int col, int match, int move, int swap) {
        const Cell* cell = board->getCell(row, col);
        EXPECT_EQ(cell->matchBlock, match);
        EXPECT_EQ(cell->moveBlock, move);
        EXPECT_EQ(cell->swapBlock, swap);
    }

    int uid = 100;
};
