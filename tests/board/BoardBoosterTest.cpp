// The four boosters aimed at a candy, on boards of real candies.
#include <algorithm>
#include <cstdlib>

#include "TurnFixture.h"

namespace {

using P = pro::IntVec2;

class BoardBoosterTest : public TurnFixture {
protected:
    // Applies a booster as the playing layer does (flag first) and lets it play out without a
    // refill; true when the callback ran and the flag was cleared.
    bool applyBooster(BoosterType type, int row, int col) {
        bool called = false;
        view->boosterRunning = true;
        EXPECT_TRUE(board->useBooster(type, board->getCandy(row, col), nullptr, [&] { called = true; }));
        EXPECT_FALSE(called) << "the booster fires once its effect has played";
        playOutWithoutRefill();
        return called && !view->boosterRunning;
    }

    void expectCleared(const std::function<bool(int, int)>& cleared) {
        const std::vector<std::string> after = snapshot();
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                EXPECT_EQ(after[r][c] == '.', cleared(r, c)) << "cell " << r << "," << c << "\n"
                                                             << joined(after);
    }
};

TEST_F(BoardBoosterTest, TheBreakerTakesItsTargetOnly) {
    build({});
    board->hintCandies.add(board->getCandy(0, 0));
    ASSERT_TRUE(applyBooster(BoosterType::Breaker, 4, 4));
    EXPECT_EQ(board->hintCandies.count, 0);
    expectCleared([](int r, int c) { return r == 4 && c == 4; });
    EXPECT_EQ(board->getBottomCandy(4, 4), nullptr) << "no tile where none was";

    // Without a target there is nothing to fire: the booster ends at once.
    bool called = false;
    view->boosterRunning = true;
    EXPECT_TRUE(board->useBooster(BoosterType::Bomb, nullptr, nullptr, [&] { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(view->boosterRunning);
}

// Specials a booster fires stand in no layer and count for no goal.
TEST_F(BoardBoosterTest, CrossLinesClearTheTargetsRowAndColumnAndCountForNoGoal) {
    build({}, {{7, 10}});
    ASSERT_TRUE(applyBooster(BoosterType::CrossLines, 4, 8));
    expectCleared([](int r, int c) { return r == 4 || c == 8; });
    EXPECT_EQ(level->targets[0].remaining, 10);
    EXPECT_TRUE(board->checkQuiet());
    // The lines' own candy never shows, and a board without tiles gets none.
    auto firstNode = std::find_if(view->shown.begin(), view->shown.end(),
                                  [](const RecordingView::Shown& s) { return s.file.empty(); });
    ASSERT_NE(firstNode, view->shown.end());
    auto* lines = dynamic_cast<CandySprite*>(firstNode->node.get());
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(lines->isVisible());
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            EXPECT_EQ(board->getBottomCandy(r, c), nullptr) << r << "," << c;
}

TEST_F(BoardBoosterTest, ABoostersLinesSpreadTheTileUnderTheirTarget) {
    build({}, {{31, 90}});
    board->addNewBottomCandy(4, 8, kindOf(CandyType::Tile));
    ASSERT_TRUE(applyBooster(BoosterType::CrossLines, 4, 8));
    for (int c = 0; c < kBoardCols; ++c)
        EXPECT_NE(board->getBottomCandy(4, c), nullptr) << "column " << c;
    EXPECT_EQ(board->getBottomCandy(0, 0), nullptr);
}

TEST_F(BoardBoosterTest, TheBombBoosterClearsAroundItsTargetAndLeavesNoBombBehind) {
    build({}, {{8, 10}});
    ASSERT_TRUE(applyBooster(BoosterType::Bomb, 0, 0));
    expectCleared([](int r, int c) { return r <= 1 && c <= 1; });
    EXPECT_FALSE(board->onQuiet());
    EXPECT_EQ(level->targets[0].remaining, 10);
}

TEST_F(BoardBoosterTest, TheRainbowBoosterClearsTheTargetsColour) {
    build({}, {{9, 10}});
    ASSERT_TRUE(applyBooster(BoosterType::Rainbow, 4, 4));
    // Every candy of the target's colour goes.
    const char colour = background(4, 4);
    expectCleared([colour](int r, int c) { return background(r, c) == colour; });
    EXPECT_EQ(level->targets[0].remaining, 10);
}

TEST_F(BoardBoosterTest, TheRainbowBoosterAbsorbsABombAndTurnsItsColourIntoBombs) {
    build({"r", "", "", "", "----B", "", "", "", "", "--------r"});
    random.seed(3);
    ASSERT_TRUE(applyBooster(BoosterType::Rainbow, 4, 4));
    // The absorbed bomb fires nothing of its own; the two red candies blast as bombs.
    expectCleared(
        [](int r, int c) { return (r == 4 && c == 4) || (r <= 1 && c <= 1) || (r >= 8 && c >= 7); });
}

} // namespace
