// Striped candies: the cells their lines hit and when, functions set by combinations, tiles
// spreading along a line, and the line effects and sounds.
#include "candy/CandyPatternFixture.h"
#include "candy/HorizontalCandySprite.h"
#include "candy/VerticalCandySprite.h"

namespace {

// The line through (row, col) along an axis, each cell with its hit time.
std::map<Pos, float> lineHits(bool horizontal, int row, int col, float start = 0.0f) {
    std::map<Pos, float> hits;
    const int length = horizontal ? kBoardCols : kBoardRows;
    const int from = horizontal ? col : row;
    for (int i = 0; i < length; ++i)
        if (i != from) {
            const Pos pos = horizontal ? Pos{row, i} : Pos{i, col};
            // The delay grows with distance on either side: from column 4, column 7 is three cells
            // away and is hit at 0.328 + 0.18 = 0.508 seconds.
            hits[pos] = start + 0.3283582f + 0.06f * float(std::abs(i - from));
        }
    return hits;
}

// Places a striped candy, surrounds it with probes and compares when each is hit. The cases sit at
// edges, a corner and mid-board, so lines with one side empty are covered too.
TEST_F(SpecialCandyTest, StripedCandiesHitTheirLineOutwardAndLeaveAfterTheLineDelay) {
    struct Case {
        const char* name;
        CandyType type;
        int row, col;
    };
    const Case cases[] = {
        {"horizontal in column 0", CandyType::Horizontal, 4, 0},
        {"horizontal in the middle", CandyType::Horizontal, 2, 4},
        {"vertical in the top row", CandyType::Vertical, 0, 3},
        {"vertical in the bottom corner", CandyType::Vertical, 9, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildBoardWith({{2, 5}});
        CandySprite* striped = place(c.row, c.col, kindOf(c.type, CandyColor::Red));
        fillWithProbes();
        striped->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
        // 19 frames are 0.317 seconds, under the 0.328 the candy waits, so it must still be in its
        // cell.
        step(19); // just short of the line delay
        EXPECT_EQ(board->getCandy(c.row, c.col), striped);
        const auto at = runAndTimeHits(1.2f);
        EXPECT_EQ(striped->getParent(), nullptr);
        // Timing starts afresh after those 19 frames, hence the negative start: the nearest
        // neighbour, due at 0.388, is now expected at about 0.072.
        expectHits(at, lineHits(c.type == CandyType::Horizontal, c.row, c.col, -19 * kFrame));
        for (const auto& [pos, time] : at)
            EXPECT_EQ(probeAt(pos.first, pos.second), nullptr); // removed
        // Renews the fixture so that sounds, hits and pools of one case do not reach the next. The
        // last SetUp pairs with the TearDown the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(SpecialCandyTest, LineHitsAreBlastsWorthSixHundredWithTheFloorHitToo) {
    buildBoardWith({{2, 5}});
    CandySprite* striped = place(5, 4, kindOf(CandyType::Horizontal, CandyColor::Green));
    // Column 6 has both a candy and jelly, column 2 jelly alone, so the floor hit is checked with
    // and without a candy above it.
    ProbeCandy* probe = placeProbe(5, 6, kindOf(CandyType::Timebomb, CandyColor::Yellow));
    // Jelly under an empty cell and under the probe: the cell's own floor hit reaches both.
    for (int col : {2, 6})
        board->addNewBottomCandy(5, col, kindOf(CandyType::Jelly, CandyColor::None, 1));
    striped->destroy(3, ExplosionReason::Match, 0, false, CandyColor::None);
    stepSeconds(1.0f);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(probe->lastReason, ExplosionReason::Blast);
    // The exact total shows that the probe scores once and that the two jellies add nothing.
    EXPECT_EQ(level->score, 600);
    EXPECT_EQ(board->getBottomCandy(5, 2), nullptr);
    EXPECT_EQ(board->getBottomCandy(5, 6), nullptr);
}

// The function replaces the candy's own line; one it has no pattern for, such as the big bomb,
// leaves that line in place. A line across the candy's direction is silent, so a cross breaks with
// one sound, not two. An absorbed candy fires nothing and leaves at once.
TEST_F(SpecialCandyTest, TheFunctionPicksTheLinesTheSoundAndTheRemovalDelay) {
    struct Case {
        const char* name;
        CandyType type;
        CandyFunction function;
        bool row, column;
        int sounds;
        float removal;
    };
    const Case cases[] = {
        {"horizontal, default", CandyType::Horizontal, CandyFunction::Default, true, false, 1, kLine},
        {"horizontal, horizontal line", CandyType::Horizontal, CandyFunction::HorizontalLine, true, false, 1,
         kLine},
        {"horizontal, vertical line", CandyType::Horizontal, CandyFunction::VerticalLine, false, true, 0,
         kLine},
        {"horizontal, cross", CandyType::Horizontal, CandyFunction::Cross, true, true, 1, kLine},
        {"horizontal, absorbed", CandyType::Horizontal, CandyFunction::Absorbed, false, false, 0, 0.0f},
        {"horizontal, big bomb (no pattern of its own)", CandyType::Horizontal, CandyFunction::BigBomb, true,
         false, 1, kLine},
        {"vertical, default", CandyType::Vertical, CandyFunction::Default, false, true, 1, kLine},
        {"vertical, horizontal line", CandyType::Vertical, CandyFunction::HorizontalLine, true, false, 0,
         kLine},
        {"vertical, cross", CandyType::Vertical, CandyFunction::Cross, true, true, 1, kLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildBoardWith({{2, 5}});
        CandySprite* striped = place(4, 4, kindOf(c.type, CandyColor::Red));
        striped->function = c.function;
        fillWithProbes();
        striped->destroy(1, ExplosionReason::Blast, 0, false, CandyColor::None);
        // Checked before any frame is stepped: the sound belongs to the call to destroy, not to
        // the hits that follow.
        EXPECT_EQ(played("music/Break-Line.mp3"), c.sounds);
        // Rounds down to 19 frames for the line delay and to 0 for an absorbed candy, so just the
        // absorbed one may be gone at the next check.
        step(int(c.removal * 60.0f));
        EXPECT_EQ(striped->getParent() == nullptr, c.removal == 0.0f);
        std::map<Pos, float> expected;
        // merge keeps entries already present, but row and column share only the candy's cell,
        // which neither list contains, so no time is lost.
        if (c.row) expected.merge(lineHits(true, 4, 4, 0.0f));
        if (c.column) expected.merge(lineHits(false, 4, 4, 0.0f));
        // The clock restarts after the frames already stepped.
        const float stepped = float(int(c.removal * 60.0f)) * kFrame;
        for (auto& [pos, time] : expected)
            time -= stepped;
        const auto at = runAndTimeHits(1.2f);
        expectHits(at, expected);
        EXPECT_EQ(striped->getParent(), nullptr);
        // One line effect per line, at the candy's cell, each running its particle restart.
        int lines = 0;
        for (const auto& s : view->shown)
            if (s.file.empty() && s.withAction) {
                ++lines;
                EXPECT_EQ(s.pos, board->getCellPos(4, 4));
            }
        EXPECT_EQ(lines, int(c.row) + int(c.column));
        TearDown();
        SetUp();
    }
}

// If both candies fired the same way, the second would repeat the first one's line. It is
// therefore turned to fire across, starting at the moment it is hit.
TEST_F(SpecialCandyTest, ALineReachingAStripedCandyOfItsOwnDirectionFiresItAcross) {
    struct Case {
        const char* name;
        CandyType type;
        Pos first, second;
        CandyFunction turnedTo;
    };
    const Case cases[] = {
        {"two horizontal", CandyType::Horizontal, {4, 0}, {4, 5}, CandyFunction::VerticalLine},
        {"two vertical", CandyType::Vertical, {0, 2}, {6, 2}, CandyFunction::HorizontalLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildBoardWith({{2, 5}});
        CandySprite* first = place(c.first.first, c.first.second, kindOf(c.type, CandyColor::Red));
        CandySprite* second = place(c.second.first, c.second.second, kindOf(c.type, CandyColor::Green));
        fillWithProbes();
        first->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
        // No frame has passed yet, so the turn happens as the first line is laid out, well before
        // that line arrives.
        EXPECT_EQ(second->function, c.turnedTo);
        const bool horizontal = c.type == CandyType::Horizontal;
        // The second one is hit where the first line reaches it and fires the crossing line.
        const float reached = kLine + 0.06f * float(horizontal ? c.second.second - c.first.second
                                                               : c.second.first - c.first.first);
        std::map<Pos, float> expected = lineHits(horizontal, c.first.first, c.first.second);
        // This cell holds the second striped candy and not a probe, so no hit is recorded for it.
        expected.erase(c.second);
        for (const auto& [pos, time] : lineHits(!horizontal, c.second.first, c.second.second, reached))
            expected.insert({pos, time});
        // The latest crossing hit comes at about 1.38 seconds, past the 1.2 used for single lines,
        // so the run is longer.
        expectHits(runAndTimeHits(2.0f), expected);
        // Only the first line breaks with a sound.
        EXPECT_EQ(played("music/Break-Line.mp3"), 1);
        TearDown();
        SetUp();
    }
}

// Row 4 has an open tile at column 3 and row 7 a covered one. A line from column 1 passes both,
// but just the open one may lay tiles from there on, and none behind it.
TEST_F(SpecialCandyTest, ALinePassingAnUncoveredTileSpreadsTilesBeyondIt) {
    buildBoardWith({{31, 10}});
    board->addNewBottomCandy(4, 3, kindOf(CandyType::Tile));
    // Beyond a tile under a top layer the line spreads nothing.
    board->addNewBottomCandy(7, 3, kindOf(CandyType::Tile));
    board->addNewTopCandy(7, 3, kindOf(CandyType::Tied, CandyColor::None, 1));
    HorizontalCandySprite::destroyHorizontally(4, 1, CandyColor::Red, board, 1, ExplosionReason::Blast, false,
                                               false, false);
    HorizontalCandySprite::destroyHorizontally(7, 1, CandyColor::Red, board, 2, ExplosionReason::Blast, false,
                                               false, false);
    stepSeconds(1.0f);
    for (int col = 0; col < kBoardCols; ++col) {
        SCOPED_TRACE(col);
        CandySprite* bottom = board->getBottomCandy(4, col);
        EXPECT_EQ(bottom != nullptr, col >= 3);
        // Column 3 of row 7 is left out because the covered tile was put there by the test itself.
        if (col != 3) {
            EXPECT_EQ(board->getBottomCandy(7, col), nullptr);
        }
    }
    // Columns 4 to 8 gain a tile, five in all, each counting towards the target with its own
    // sound. The tile placed beforehand does not count.
    EXPECT_EQ(level->targets[0].remaining, 10 - 5);
    EXPECT_EQ(played("music/Break-FindTile.mp3"), 5);
    // Without showEffect there is no line effect.
    EXPECT_TRUE(view->shown.empty());
}

TEST_F(SpecialCandyTest, LinesSkipHolesAndGoOnBeyondThem) {
    buildBoardWith({{2, 5}}, {{3, 2}, {3, 3}, {5, 6}});
    fillWithProbes();
    // Starting at row -1 puts the origin above the board, so row 0 is one cell away and gets hit
    // as well.
    VerticalCandySprite::destroyVertically(-1, 6, CandyColor::None, board, 1, ExplosionReason::Blast, false,
                                           false, true);
    HorizontalCandySprite::destroyHorizontally(3, 0, CandyColor::None, board, 2, ExplosionReason::Blast,
                                               false, false, true);
    std::map<Pos, float> expected;
    for (int r = 0; r < kBoardRows; ++r)
        if (r != 5) expected[{r, 6}] = kLine + 0.06f * float(r + 1);
    // Column 6 is missing because the vertical line gets to (3, 6) first, four cells from its
    // origin against six, and has removed the probe before the horizontal line arrives.
    for (int c = 1; c < kBoardCols; ++c)
        if (c != 2 && c != 3 && c != 6) expected[{3, c}] = kLine + 0.06f * float(c);
    // (3, 0) is the line's own cell.
    expectHits(runAndTimeHits(1.2f), expected);
    // Both effects are shown, the one above the board too, and go back to the plain pools.
    EXPECT_EQ(view->shown.size(), 2u);
    stepSeconds(3.0f);
    // An effect without a colour goes back to the index of its type alone, with no offset.
    EXPECT_EQ(SpawnManager::getInstance()->getEffectPoolSize(int(EffectType::LineV)), 1);
    EXPECT_EQ(SpawnManager::getInstance()->getEffectPoolSize(int(EffectType::LineH)), 1);
}

TEST_F(SpecialCandyTest, ALineEffectTakesItsColoursFileAndGoesBackToThatPool) {
    buildBoardWith({{2, 5}});
    HorizontalCandySprite::destroyHorizontally(2, 2, CandyColor::Red, board, 1, ExplosionReason::Blast, false,
                                               false, true);
    VerticalCandySprite::destroyVertically(2, 2, CandyColor::Yellow, board, 1, ExplosionReason::Blast, false,
                                           false, true);
    ASSERT_EQ(view->shown.size(), 2u);
    for (const auto& s : view->shown) {
        EXPECT_EQ(s.pos, board->getCellPos(2, 2));
        EXPECT_EQ(s.rotation, 0.0f);
        EXPECT_EQ(s.scale, 1.0f);
        EXPECT_EQ(s.zOrder, 0);
        EXPECT_EQ(s.node->getParent(), layer->effectLayer);
    }
    stepSeconds(3.0f);
    SpawnManager* factory = SpawnManager::getInstance();
    // The pool index is the type plus the colour: 2 + 3 = 5 for the red row and 9 + 4 = 13 for the
    // yellow column. A return to the plain pool would leave these at 0.
    EXPECT_EQ(factory->getEffectPoolSize(int(EffectType::LineH) + int(CandyColor::Red)), 1);
    EXPECT_EQ(factory->getEffectPoolSize(int(EffectType::LineV) + int(CandyColor::Yellow)), 1);
    EXPECT_EQ(view->shown[0].node->getParent(), nullptr);
}

} // namespace
