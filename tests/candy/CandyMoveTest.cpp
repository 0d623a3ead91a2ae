// The move queue: path steps and their merging, slot moves on the board, timed movement and landing.
#include "board/BoardFixture.h"
#include "engine/action/Sequence.h"

namespace {

using Step = CandyPath::STEP;

// addMove takes row and column changes. The rows 2 and 1 merge into one Down step of 3, while the
// change to Left starts a step of its own. addHole adds a WarpIn and a WarpOut, and the WarpOut
// keeps its target row in move.count and its column in value, here 6 and 2. That leaves five
// steps: delay, down, left, warp in, warp out.
TEST(CandyPathTest, StepsOfOneKindMergeAndOthersAppend) {
    CandyPath path;
    path.addDelay(0.1f);
    path.addDelay(0.2f);
    path.addMove(2, 0, 0);
    path.addMove(1, 0, 0);
    path.addMove(0, -3, 0);
    path.addMove(0, 0, 0); // no move at all
    path.addHole(6, 2, pro::Direction::Up, pro::Direction::Up);
    path.addStep(path.getStep(path.getCount() - 1)); // a second arrival right after one is dropped
    ASSERT_EQ(path.getCount(), 5);
    EXPECT_EQ(path.getStep(0).kind, CandyPath::Delay);
    EXPECT_FLOAT_EQ(path.getStep(0).delay, 0.3f);
    EXPECT_EQ(path.getStep(1).move.dir, int(pro::Direction::Down));
    EXPECT_EQ(path.getStep(1).move.count, 3);
    EXPECT_EQ(path.getStep(2).move.dir, int(pro::Direction::Left));
    EXPECT_EQ(path.getStep(2).move.count, 3);
    EXPECT_EQ(path.getStep(3).kind, CandyPath::WarpIn);
    EXPECT_EQ(path.getStep(4).kind, CandyPath::WarpOut);
    EXPECT_EQ(path.getStep(4).move.count, 6);
    EXPECT_EQ(path.getStep(4).value, 2);

    CandyPath copy;
    copy.addDelay(1.0f);
    path.copyTo(copy);
    EXPECT_EQ(copy.getCount(), 5);
    CandyPath merged;
    merged.addMove(1, 0, 0);
    // The one move already queued plus the five steps of path make six, since only neighbouring
    // steps of the same kind can join.
    merged.addPath(path); // its leading delay does not merge into a move
    EXPECT_EQ(merged.getCount(), 6);
}

TEST(CandyPathTest, DiagonalMovesCombineTheirDirections) {
    // A direction is a set of bits: Up is 1, Left 2, Down 4 and Right 8, so up-left is 1 + 2 = 3
    // and down-right 4 + 8 = 12. A diagonal step counts 1, not 2, because one step changes row and
    // column together, while a straight move of four columns counts 4.
    const struct {
        int dRow, dCol, dir, count;
    } cases[] = {{-1, -1, 3, 1}, {1, -1, 6, 1}, {-1, 1, 9, 1}, {1, 1, 12, 1}, {0, 4, 8, 4}, {-2, 0, 1, 2}};
    for (const auto& c : cases) {
        CandyPath path;
        path.addMove(c.dRow, c.dCol, 0);
        ASSERT_EQ(path.getCount(), 1);
        EXPECT_EQ(path.getStep(0).move.dir, c.dir) << c.dRow << "," << c.dCol;
        EXPECT_EQ(path.getStep(0).move.count, c.count);
    }
}

class CandyMoveTest : public BoardFixture {
protected:
    // A skip in the base SetUp only leaves that function, so it has to be checked again here
    // before a board is built on a fixture that was not set up.
    void SetUp() override {
        BoardFixture::SetUp();
        if (IsSkipped()) return;
        buildEmptyBoard({{3, 5}});
    }
    engine::Vec2 cellPos(int row, int col) const { return board->getCellPos(float(row), float(col)); }
};

// Each of the three overloads has to refuse the candy's own cell. The refusal comes before
// anything is queued: the first call passes a delay of 0.1 s, yet the path stays empty and the
// candy keeps its slot.
TEST_F(CandyMoveTest, AMoveToTheCandysOwnCellQueuesNothing) {
    CandySprite* candy = place(4, 4, kindOf(CandyType::Color, CandyColor::Blue));
    EXPECT_FALSE(candy->addNextMovePos(4, 4, 0.1f));
    EXPECT_FALSE(candy->addNextMovePos(4, 4, false, 0));
    EXPECT_FALSE(candy->addNextMovePos(4, 4, pro::Direction::Up, pro::Direction::Up));
    EXPECT_EQ(candy->path.getCount(), 0);
    EXPECT_EQ(board->getCandy(4, 4), candy);
}

TEST_F(CandyMoveTest, QueuedMovesCarryTheCandysSlotAndPlayAsOneTimedMove) {
    // From off the grid (a spawner's position) into the board, then down two more cells.
    CandySprite* candy =
        SpawnManager::getInstance()->spawnCandySprite(kindOf(CandyType::Color, CandyColor::Blue), nullptr);
    layer->addChildCandy(-1, 3, candy, board);
    // The row and column are set by hand because moves are measured from them. Starting at row -1,
    // the moves to row 0 and then to row 2 are 1 + 2 = 3 cells down.
    candy->row = -1;
    candy->col = 3;
    ASSERT_TRUE(candy->addNextMovePos(0, 3, 0.1f));
    // The slot changes hands as soon as a move is queued, not when the picture arrives, so the
    // board already shows the candy at its target while it is still drawn off the grid.
    EXPECT_EQ(board->getCandy(0, 3), candy);
    ASSERT_TRUE(candy->addNextMovePos(2, 3, true, 0));
    EXPECT_EQ(board->getCandy(0, 3), nullptr);
    EXPECT_EQ(board->getCandy(2, 3), candy);
    ASSERT_EQ(candy->path.getCount(), 2); // the delay, then one merged move of three cells

    candy->startMoving();
    EXPECT_EQ(candy->state, CandySprite::Moving);
    // Starting takes the steps out of the queue, so an empty path does not mean that the candy has
    // arrived; the state tells that.
    EXPECT_EQ(candy->path.getCount(), 0);
    // 0.1 s delay, 0.13 x sqrt(3) s of fall.
    stepSeconds(0.1f + 0.13f * std::sqrt(3.0f) + 0.02f);
    EXPECT_EQ(candy->state, CandySprite::Idle);
    EXPECT_NEAR(candy->getPositionY(), cellPos(2, 3).y, 0.5f);
    // Landing: after 0.05 s the candy bounces down by 8% of a cell and comes back.
    stepSeconds(0.05f + 0.06f);
    // Screen y grows upwards while rows grow downwards, so a bounce down shows as a smaller y.
    EXPECT_LT(candy->getPositionY(), cellPos(2, 3).y - 1.0f);
    stepSeconds(0.2f);
    EXPECT_NEAR(candy->getPositionY(), cellPos(2, 3).y, 0.01f);
    EXPECT_NEAR(candy->getPositionX(), cellPos(2, 3).x, 0.01f);
    EXPECT_FLOAT_EQ(candy->getRotation(), 0.0f);
}

TEST_F(CandyMoveTest, APathLastsAsLongAsItsActionsAndTheFallEndsOnTheirLastFrame) {
    CandyPath path;
    path.addDelay(0.1f);
    path.addMove(3, 0, 0);
    path.addMove(1, 1, 0);
    path.addHole(6, 4, pro::Direction::Up, pro::Direction::Up);
    std::vector<engine::FiniteTimeAction*> actions;
    path.makeAction(actions, board);
    // The two durations are compared exactly, without a tolerance, because even a rounding
    // difference could let the state and the picture finish on different frames.
    EXPECT_EQ(path.getDuration(), engine::Sequence::create(actions)->getDuration());

    // The rules see the candy land on the frame its picture gets there, not a frame apart.
    CandySprite* candy = place(1, 4, kindOf(CandyType::Color, CandyColor::Red));
    ASSERT_TRUE(candy->addNextMovePos(2, 4, 0.05f));
    ASSERT_TRUE(candy->addNextMovePos(5, 4, true, 0));
    candy->startMoving();
    const float endY = cellPos(5, 4).y;
    int frames = 0;
    // The picture is checked before each step, while the state is still Moving, so arriving a
    // frame early fails the test. The cap of 120 frames stops the loop if the candy never lands;
    // this fall of four cells should need about 0.05 + 0.13 x sqrt(4) = 0.31 s.
    for (; candy->state == CandySprite::Moving && frames < 120; ++frames) {
        EXPECT_GT(std::abs(candy->getPositionY() - endY), 0.01f)
            << "there before the rules knew, frame " << frames;
        step();
    }
    EXPECT_EQ(candy->state, CandySprite::Idle);
    EXPECT_NEAR(candy->getPositionY(), endY, 0.01f);
}

TEST_F(CandyMoveTest, AWarpHopFadesOutAtTheEntranceAndInAtTheExit) {
    CandySprite* candy = place(1, 1, kindOf(CandyType::Color, CandyColor::Green));
    ASSERT_TRUE(candy->addNextMovePos(6, 4, pro::Direction::Up, pro::Direction::Up));
    EXPECT_EQ(board->getCandy(6, 4), candy);
    EXPECT_EQ(board->getCandy(1, 1), nullptr);
    candy->startMoving();
    // At this moment the candy has almost faded out at the entrance. Another 0.1 s is enough for
    // it to reappear fully opaque at the exit, with no travel across the cells between.
    stepSeconds(0.065f);
    EXPECT_LT(candy->getOpacity(), 20);
    stepSeconds(0.1f);
    EXPECT_EQ(candy->getOpacity(), 255);
    EXPECT_NEAR(candy->getPositionX(), cellPos(6, 4).x, 0.5f);
    EXPECT_NEAR(candy->getPositionY(), cellPos(6, 4).y, 0.5f);
}

TEST_F(CandyMoveTest, PuttingOffAndOnTheBoardMovesEachLayerOnly) {
    CandySprite* candy = place(2, 2, kindOf(CandyType::Color, CandyColor::Red));
    CandySprite* jelly = board->addNewBottomCandy(2, 2, kindOf(CandyType::Jelly, CandyColor::None, 1));
    CandySprite* ropes = board->addNewTopCandy(2, 2, kindOf(CandyType::Tied, CandyColor::None, 1));
    // The three candies share one cell but sit in separate layers, so each call must clear the
    // slot of its own layer. All three are taken off before the lookups, which shows that none is
    // left behind in any layer.
    for (CandySprite* c : {candy, jelly, ropes}) {
        c->putOffBoard();
        EXPECT_EQ(c->state, CandySprite::Moving);
    }
    EXPECT_EQ(board->getCandy(2, 2), nullptr);
    EXPECT_EQ(board->getBottomCandy(2, 2), nullptr);
    EXPECT_EQ(board->topCandies[2][2].count, 0);
    for (CandySprite* c : {candy, jelly, ropes})
        c->putOnBoard(2, 3);
    EXPECT_EQ(board->getCandy(2, 3), candy);
    EXPECT_EQ(board->getBottomCandy(2, 3), jelly);
    EXPECT_EQ(board->getTopmostCandy(2, 3), ropes);
    EXPECT_EQ(candy->state, CandySprite::Idle);
    // Lower rows under upper ones: the full board spans rows 0..9.
    EXPECT_EQ(candy->getLocalZOrder(), 9 - 2);
}

} // namespace
