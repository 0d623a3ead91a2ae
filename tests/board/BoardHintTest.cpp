// The move tables, hints, the tutorial's forced move and the shuffle when no move is left.
#include <cstdlib>

#include "MatchFixture.h"
#include "level/TutorialInfo.h"

namespace {

using P = pro::IntVec2;

class BoardHintTest : public MatchFixture {
protected:
    // A forced-move tutorial step for turn 0 over these cells.
    void addTutorialStep(std::initializer_list<P> cells, int mode = 1) {
        TutorialInfo step;
        step.mode = mode;
        for (P p : cells)
            step.positions.add(p);
        level->info.tutorials.insert(std::move(step), level->info.tutorials.count);
    }

    // A board without any move: columns of alternating colours that no swap can line up.
    void drawDeadBoard() { draw({"gbgb", "rprp", "gbgb", "rprp"}, 2); }
};

TEST_F(BoardHintTest, MoveTablesRankTheBestSwapFirst) {
    draw({"..r", "rrg"}, 4);
    int scores[Board::kMoveSlots], ranks[Board::kMoveSlots];
    EXPECT_EQ(board->getSwapPossibilities(scores, ranks), Board::kMoveSlots);
    // (4,2) down brings the red into the row: slot row * 27 + col * 3 + 1.
    const int best = 4 * 27 + 2 * 3 + 1;
    EXPECT_EQ(scores[best], 3);
    EXPECT_EQ(ranks[0], best);
    for (int i = 0; i < Board::kMoveSlots; ++i) {
        if (i % 3 == 2) {
            EXPECT_EQ(scores[i], -1) << i;
        }
        if (i > 0) {
            EXPECT_GE(scores[ranks[i - 1]], scores[ranks[i]]) << i;
        }
    }
    // Cells: only an existing cell free of match blocks scores its run.
    draw({"yyy"}, 8);
    EXPECT_EQ(board->getExplosionPossibilities(scores, ranks), Board::kCellSlots);
    EXPECT_EQ(scores[8 * 9 + 0], 3);
    EXPECT_EQ(ranks[0], 8 * 9 + 0);
    board->getCell(8, 0)->matchBlock = 1;
    board->getExplosionPossibilities(scores, ranks);
    EXPECT_EQ(scores[8 * 9 + 0], 0);
    EXPECT_EQ(scores[8 * 9 + 1], 0); // the blocked candy no longer joins the run
}

TEST_F(BoardHintTest, HintNamesTheMovingCandyThenItsGroup) {
    // Moving (4,2) down into (5,2) completes the red row 5.
    draw({"..r", "rrg"}, 4);
    ASSERT_TRUE(board->checkAndGetHints());
    ASSERT_EQ(board->hintCandies.count, 3);
    EXPECT_EQ(board->hintCandies[0], board->getCandy(4, 2));
    EXPECT_EQ(board->hintCandies[1], board->getCandy(5, 0));
    EXPECT_EQ(board->hintCandies[2], board->getCandy(5, 1));

    // The pulse runs once until it ends; the flag clears after 1.2 s.
    board->showHints();
    EXPECT_TRUE(board->hintsShown);
    stepSeconds(0.6f);
    EXPECT_TRUE(board->hintsShown);
    stepSeconds(0.7f);
    EXPECT_FALSE(board->hintsShown);
    EXPECT_NEAR(board->getCandy(4, 2)->getScale(), 1.0f, 0.01f);

    // While a candy falls the hint stays as it was.
    board->getCandy(4, 2)->state = CandySprite::Moving;
    board->hintCandies.add(nullptr);
    EXPECT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(board->hintCandies.count, 4);
    board->hintCandies.clear();
    board->clearHints(true);
}

TEST_F(BoardHintTest, HintOfACombinationIsTheTwoSpecials) {
    draw({"HB"}, 7);
    ASSERT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(positionsOf(board->hintCandies), (std::vector<P>{{7, 0}, {7, 1}}));
}

TEST_F(BoardHintTest, NoMoveLeftIsReported) {
    drawDeadBoard();
    EXPECT_FALSE(board->checkAndGetHints());
    EXPECT_EQ(board->hintCandies.count, 0);
}

TEST_F(BoardHintTest, TutorialLetsOnlyItsMoveThrough) {
    // (4,4) left completes the red row; (4,4) down brings a blue into a blue row.
    draw({".rrgrbb", "....b"}, 4);
    addTutorialStep({{4, 3}, {4, 4}});
    const struct {
        const char* name;
        P pos;
        pro::Direction d;
        int result;
    } cases[] = {
        {"the shown swap", {4, 4}, pro::Direction::Left, 3},
        {"the shown swap from its other end", {4, 3}, pro::Direction::Right, 3},
        {"another swap", {4, 4}, pro::Direction::Down, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CandySprite* other = nullptr;
        int result = board->canSwapCandies(c.pos, c.d, &other, true, true, nullptr);
        EXPECT_EQ(result, 3);
        board->checkTutorial(result, board->getCandy(c.pos.row, c.pos.col), other);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(board->pendingLists.count, c.result > 0 ? 1 : 0);
        for (CandyList* list : board->pendingLists)
            delete list;
        board->pendingLists.clear();
    }
    // The hint of a forced step is its own cells.
    ASSERT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(positionsOf(board->hintCandies), (std::vector<P>{{4, 3}, {4, 4}}));

    // A step over a whole group accepts a swap whose group stays inside it.
    level->info.tutorials.clear();
    addTutorialStep({{4, 1}, {4, 2}, {4, 3}, {4, 4}});
    for (pro::Direction d : {pro::Direction::Left, pro::Direction::Down}) {
        CandySprite* other = nullptr;
        int result = board->canSwapCandies({4, 4}, d, &other, true, true, nullptr);
        board->checkTutorial(result, board->getCandy(4, 4), other);
        EXPECT_EQ(result, d == pro::Direction::Left ? 3 : 0) << int(d);
        for (CandyList* list : board->pendingLists)
            delete list;
        board->pendingLists.clear();
    }
}

TEST_F(BoardHintTest, TutorialOverAGroupKeepsTheMostFrequentColour) {
    draw({"rrgr"}, 6);
    addTutorialStep({{6, 0}, {6, 1}, {6, 2}, {6, 3}});
    ASSERT_TRUE(board->checkTutorialHint());
    EXPECT_EQ(positionsOf(board->hintCandies), (std::vector<P>{{6, 0}, {6, 1}, {6, 3}}));
    // A step that only explains gives no hint of its own.
    level->info.tutorials.clear();
    addTutorialStep({{6, 0}}, 0);
    board->hintCandies.clear();
    EXPECT_FALSE(board->checkTutorialHint());
}

TEST_F(BoardHintTest, ShuffleWithoutTwoPlainCandiesLosesTheLevel) {
    draw({"gSS", "SSW"}, 3);
    int calls = 0;
    board->shakeCandies(false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_TRUE(level->forcedFailure);
}

TEST_F(BoardHintTest, ShuffleTradesPlacesOfPlainCandiesOnly) {
    const auto shuffled = [this](unsigned seed) {
        drawDeadBoard();
        draw({"S"}, 6);
        board->getCell(2, 0)->swapBlock = 1; // a tied candy stays where it is
        random.seed(seed);
        int calls = 0;
        board->shakeCandies(false, [&] { ++calls; });
        EXPECT_EQ(board->busyCount, 1);
        stepSeconds(1.0f);
        EXPECT_EQ(calls, 0);
        stepSeconds(1.1f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(board->busyCount, 0);
        EXPECT_FALSE(level->forcedFailure);
        for (int r = 2; r < 6; ++r)
            for (int c = 0; c < 4; ++c) {
                const CandySprite* candy = board->getCandy(r, c);
                EXPECT_EQ(candy->getPosition(), board->getCellPos(float(r), float(c)));
                EXPECT_NEAR(candy->getScale(), layer->getNodeScale(), 0.001f);
            }
        const std::string result = snapshot();
        rebuild();
        return result;
    };
    const std::string first = shuffled(1234);
    EXPECT_EQ(shuffled(1234), first);
    EXPECT_NE(shuffled(99), first);
    EXPECT_EQ(first[2 * 10], 'g'); // the tied candy
    EXPECT_EQ(first[6 * 10], 'S'); // the stone
    std::string counts = first;
    std::sort(counts.begin(), counts.end());
    drawDeadBoard();
    draw({"S"}, 6);
    std::string original = snapshot();
    std::sort(original.begin(), original.end());
    EXPECT_EQ(counts, original);
}

} // namespace
