// A level played in its scene by real drags: the HUD follows every move, a win stores its result
// once, running out of moves ends in the lose flow and stores nothing.
#include "GamePlayFixture.h"

#include "candy/CandySprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "meta/TutorialDialog.h"
#include "meta/TutorialManager.h"
#include "pro/Util.h"

namespace {

using namespace fixture;

class GamePlayTest : public GamePlayFixture {
protected:
    // What the top bar shows: moves, the red goal's count ("" once met) and the score.
    std::string movesShown() const { return game->targetBar.moveLabel->getString(); }
    std::string goalShown() const {
        const TargetItem& item = game->targetBar.items[0];
        return item.countLabel->isVisible() ? item.countLabel->getString() : "";
    }
    std::string scoreShown() const { return game->targetBar.scoreLabel->getString(); }

    // The HUD says what the level holds.
    void expectHudMatchesLevel() const {
        EXPECT_EQ(movesShown(), std::to_string(level()->remainingMoves));
        const int remaining = level()->targets[0].remaining;
        EXPECT_EQ(goalShown(), remaining > 0 ? std::to_string(remaining) : "");
        EXPECT_EQ(game->targetBar.items[0].doneMark->isVisible(), remaining <= 0);
        EXPECT_EQ(scoreShown(), pro::Util::getCommaString(level()->score, ","));
    }

    // Plays the scripted move first, then the autoplay player's choices, each by a real drag, until
    // the level is decided or maxMoves were made. After every move: the HUD and the move count.
    int playMoves(int maxMoves, int startMoves) {
        Chooser chooser;
        int made = 0;
        while (made < maxMoves && !state()._isEnded) {
            pro::IntVec2 from = kRedMoveFrom, to = kRedMoveTo;
            if (made > 0) {
                AutoPlayer::Move move;
                if (!chooser.chooseMove(layer->controller().getCurrentBoard(), level(),
                                        layer->controller().getTurnCount(), move))
                    break;
                from = move.from;
                Board::getNeighborPos(move.from, move.dir, &to);
            }
            const int scoreBefore = level()->score;
            drag(from, to);
            ++made;
            EXPECT_TRUE(hasTrace("move " + std::to_string(made) + " " + std::to_string(from.row) + "," +
                                 std::to_string(from.col) + " " + std::to_string(to.row) + "," +
                                 std::to_string(to.col)));
            EXPECT_TRUE(stepUntil([this] { return settled(); }, 1200)) << "move " << made;
            if (!state()._isEnded || level()->isSuccess()) {
                EXPECT_EQ(level()->remainingMoves, startMoves - made);
                // At least one run of three at 610 a candy.
                EXPECT_GE(level()->score, scoreBefore + 3 * 610);
            }
            expectHudMatchesLevel();
        }
        return made;
    }
};

TEST_F(GamePlayTest, TheHudStartsWithTheLevelsMovesGoalsAndAnEmptyScore) {
    writeLevel(fixtureLevel(9, 6));
    openLevel();
    EXPECT_EQ(movesShown(), "9");
    EXPECT_EQ(goalShown(), "6");
    EXPECT_EQ(scoreShown(), "0");
    EXPECT_FLOAT_EQ(game->targetBar.scoreBar->getPercent(), 0.0f);
    EXPECT_FALSE(state()._isPaused);
    EXPECT_EQ(layer->controller().getPhase(), PlayPhase::Playing);
    // The goals dialog came and went by itself before play.
    EXPECT_TRUE(hasTrace("dialog LevelTaskDialog shown"));
    EXPECT_TRUE(hasTrace("dialog LevelTaskDialog closed"));
}

TEST_F(GamePlayTest, DragsWinTheLevelAndTheResultIsStoredOnce) {
    writeLevel(fixtureLevel(9, 6));
    openLevel();
    const int made = playMoves(9, 9);
    ASSERT_TRUE(state()._isEnded);
    ASSERT_TRUE(level()->isSuccess());
    ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 60));
    EXPECT_TRUE(outcome->won);
    EXPECT_EQ(outcome->moves, made);
    EXPECT_EQ(outcome->movesLeft, 9 - made);
    // The bonus turned the moves left into points: the stored score includes them.
    EXPECT_GT(outcome->score, 0);
    EXPECT_EQ(progress().topLevel, 2);
    EXPECT_EQ(progress().getLevelMaxScore(1), outcome->score);
    EXPECT_EQ(progress().getLevelStar(1), outcome->stars);
    EXPECT_EQ(outcome->stars, level()->getStar());
    EXPECT_TRUE(hasTrace("level 1 won score " + std::to_string(outcome->score) + " stars " +
                         std::to_string(outcome->stars) + " moves-left " + std::to_string(9 - made)));
    EXPECT_EQ(scoreShown(), pro::Util::getCommaString(outcome->score, ","));
    EXPECT_EQ(game->targetBar.starsShown, 3);
    // The win dialog's next level.
    ASSERT_TRUE(stepUntil([this] { return game->getOpenFlow() == LevelFlow::Win; }, 600));
    EXPECT_TRUE(hasTrace("dialog GameWinDialog shown"));
    game->answerFlow(FlowAnswer::Next);
    ASSERT_TRUE(stepUntil([this] { return hasTrace("level 2 started"); }, 600));
}

// The candies flying to the goal bar now (they sit in the scene's effect node while they fly).
std::vector<CandySprite*> flyingCandies(GamePlayScene* game) {
    std::vector<CandySprite*> out;
    for (engine::Node* node : game->effectNode->getChildren())
        if (auto* candy = dynamic_cast<CandySprite*>(node)) out.push_back(candy);
    return out;
}

TEST_F(GamePlayTest, CollectedCandiesFlyToTheirGoalIconAndCountWhenTheyLand) {
    writeLevel(fixtureLevel(9, 3));
    openLevel();
    const engine::Vec2 icon = game->targetBar.getIconWorldPos(0);
    const float iconSide = game->targetBar.items[0].getIconSize().width;
    const float cellSide =
        layer->getCellWorldPos(layer->controller().getCurrentBoard(), {4, 3})
            .distance(layer->getCellWorldPos(layer->controller().getCurrentBoard(), {4, 4}));
    drag(kRedMoveFrom, kRedMoveTo);
    ASSERT_TRUE(stepUntil([this] { return !flyingCandies(game).empty(); }, 120));
    ASSERT_EQ(flyingCandies(game).size(), 3u) << "the three reds of the run";
    EXPECT_EQ(layer->controller().getCurrentBoard()->sweepCount, 3);
    CandySprite* watched = flyingCandies(game)[0];
    const float startScale = pro::Util::getWorldScale(watched);
    engine::Vec2 lastSeen;
    float lastScale = 0.0f;
    int frames = 0;
    // In the air nothing is counted yet, and the turn and the end of the level wait for the landing.
    while (!flyingCandies(game).empty() && frames < 120) {
        EXPECT_EQ(level()->targets[0].remaining, 3) << "frame " << frames;
        EXPECT_EQ(level()->remainingMoves, 9);
        EXPECT_FALSE(state()._isEnded);
        EXPECT_EQ(goalShown(), "3");
        lastSeen = pro::Util::getWorldPosition(watched);
        lastScale = pro::Util::getWorldScale(watched);
        step();
        ++frames;
    }
    EXPECT_GE(frames, int(CandySprite::kFlightTime * 60.0f) - 1);
    EXPECT_LE(frames, int(CandySprite::kFlightTime * 60.0f) + 1);
    EXPECT_LT(lastSeen.distance(icon), iconSide / 2.0f) << "it ends on the icon";
    EXPECT_NEAR(lastScale / startScale, iconSide / cellSide, 0.01f) << "as large as the icon";
    EXPECT_EQ(level()->targets[0].remaining, 0);
    EXPECT_EQ(layer->controller().getCurrentBoard()->sweepCount, 0);
    for (const char* line : {"goal 1 remaining 2", "goal 1 remaining 1", "goal 1 remaining 0"})
        EXPECT_TRUE(hasTrace(line)) << line;
    // Landed, the level is won and the winning move counted.
    ASSERT_TRUE(stepUntil([] { return state()._isEnded; }, 60));
    EXPECT_EQ(level()->remainingMoves, 8);
}

// Two rainbows swapped together clear the board as one combination, and both count toward a
// rainbow goal: a goal of two is met by that one move.
TEST_F(GamePlayTest, TwoRainbowsSwappedTogetherBothCountTowardTheirGoal) {
    constexpr int kRainbowGoal = int(TargetId::Rainbow);
    Pattern pattern = kPattern;
    pattern[2][2] = pattern[2][3] = int(CandyType::Rainbow);
    writeLevel(patternLevel(9, 2, pattern, kRainbowGoal));
    openLevel();
    ASSERT_EQ(layer->controller().getCurrentBoard()->getCandy(4, 4)->kind.type, CandyType::Rainbow);
    drag(kRedMoveFrom, kRedMoveTo);
    ASSERT_TRUE(stepUntil([] { return state()._isEnded; }, 600));
    EXPECT_TRUE(level()->isSuccess());
    EXPECT_EQ(level()->targets[0].remaining, 0);
    EXPECT_TRUE(hasTrace("goal 1 remaining 1"));
    EXPECT_TRUE(hasTrace("goal 1 remaining 0"));
    EXPECT_EQ(level()->remainingMoves, 8);
}

// A two-board level whose ground goal lies under an ice cookie on the first board: with the ground
// still buried the first board is not done, so play stays on it.
TEST_F(GamePlayTest, ABoardWithGroundStillBuriedIsPlayedOn) {
    constexpr int kGroundGoal = int(TargetId::Ground);
    const auto inside = [](int r, int c) { return r >= 2 && r < 7 && c >= 2 && c < 7; };
    const auto board = [&](bool withGround) {
        const auto buried = [&](int r, int c) { return withGround && r == 2 && c == 2; };
        return boardJson(
            [&](int r, int c) { return inside(r, c) ? 1LL | (buried(r, c) ? 1LL << 24 : 0) : 0; },
            [&](int r, int c) {
                if (!inside(r, c)) return 255LL;
                return (long long)kPattern[size_t(r - 2)][size_t(c - 2)] | (buried(r, c) ? 7LL << 12 : 0);
            });
    };
    LevelText text;
    text.movecount = "\"movecount\": 9";
    text.targets = LevelText::targetList({{kGroundGoal, 1}});
    text.colors = "\"colors\": [1, 1, 2, 1, 3, 1]";
    text.boards = "\"boards\": [" + board(true) + ", " + board(false) + "]";
    writeLevel(text.str());
    openLevel();
    ASSERT_NE(layer->controller().getCurrentBoard()->getGroundCandy(2, 2), nullptr);
    drag(kRedMoveFrom, kRedMoveTo);
    ASSERT_TRUE(stepUntil([this] { return settled(); }, 1200));
    step(120);
    EXPECT_EQ(layer->controller().getCurrentBoardIndex(), 0);
    EXPECT_EQ(level()->targets[0].remaining, 1);
    EXPECT_FALSE(state()._isEnded);
}

TEST_F(GamePlayTest, RunningOutOfMovesLosesAndStoresNothing) {
    writeLevel(fixtureLevel(2, 60));
    openLevel();
    EXPECT_EQ(playMoves(2, 2), 2);
    // The continue offer, declined with its close button.
    ASSERT_TRUE(stepUntil([this] { return game->getOpenFlow() == LevelFlow::OutOfMoves; }, 600));
    EXPECT_TRUE(state()._isPaused);
    EXPECT_FALSE(outcome.has_value());
    step(30);
    tapNode(pro::Util::getChildByName(game->getOpenDialog(), "btn_close"));
    ASSERT_TRUE(stepUntil([this] { return game->getOpenFlow() == LevelFlow::Lose; }, 600));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->won);
    EXPECT_TRUE(hasTrace("dialog OutOfMoveDialog shown"));
    EXPECT_TRUE(hasTrace("dialog GameLoseDialog shown"));
    EXPECT_TRUE(hasTrace("level 1 failed score " + std::to_string(outcome->score)));
    EXPECT_EQ(level()->continueCount, 1);
    EXPECT_TRUE(level()->forcedFailure);
    // Closing the lose dialog returns to the map, with nothing stored.
    step(30);
    tapNode(pro::Util::getChildByName(game->getOpenDialog(), "btn_close"));
    ASSERT_TRUE(
        stepUntil([] { return director().getRunningScene()->getDisplayName() == "LevelSelectScene"; }, 600));
    EXPECT_EQ(progress().topLevel, 1);
    EXPECT_EQ(progress().getLevelMaxScore(1), 0);
    EXPECT_EQ(progress().getLevelStar(1), 0);
}

TEST_F(GamePlayTest, ShortDragsAndBlockedTouchesMoveNothing) {
    writeLevel(fixtureLevel(9, 6));
    openLevel();
    const engine::Vec2 a = layer->getCellWorldPos(layer->controller().getCurrentBoard(), kRedMoveFrom);
    // Less than half a cell: nothing.
    input().dispatchTouchBegan(a);
    input().dispatchTouchMoved(a + engine::Vec2(37.0f, 0.0f));
    input().dispatchTouchEnded(a + engine::Vec2(37.0f, 0.0f));
    step(60);
    EXPECT_EQ(layer->controller().getMovesMade(), 0);
    // A drag off the board, and one while paused, do nothing either.
    input().dispatchTouchBegan(engine::Vec2(20.0f, 20.0f));
    input().dispatchTouchEnded(engine::Vec2(200.0f, 20.0f));
    game->pauseGame(false);
    drag(kRedMoveFrom, kRedMoveTo);
    step(60);
    EXPECT_EQ(layer->controller().getMovesMade(), 0);
    game->resumeGame();
    // A blast that reaches the board while the finger moves calls the swap off.
    CandySprite* hit = layer->controller().getCurrentBoard()->getCandy(2, 2);
    input().dispatchTouchBegan(a);
    hit->state = CandySprite::Destroying;
    input().dispatchTouchMoved(a + engine::Vec2(75.0f, 0.0f));
    input().dispatchTouchEnded(a + engine::Vec2(75.0f, 0.0f));
    hit->state = CandySprite::Idle;
    EXPECT_EQ(layer->controller().getMovesMade(), 0);
    EXPECT_EQ(layer->controller().getCurrentBoard()->busyCount, 0);
    // Exactly half a cell swaps, before the finger is lifted.
    input().dispatchTouchBegan(a);
    input().dispatchTouchMoved(a + engine::Vec2(37.5f, 0.0f));
    EXPECT_EQ(layer->controller().getMovesMade(), 1);
    input().dispatchTouchEnded(a + engine::Vec2(37.5f, 0.0f));
}

TEST_F(GamePlayTest, ATutorialStepKeepsTheLevelsGoalsInView) {
    // A message about the goals "shown above": the veil leaves every goal icon clear.
    LevelText text;
    text.targets = LevelText::targetList({{kRedGoal, 6}, {kRedGoal + 1, 4}});
    text.boards = fixtureLevel(9, 6).substr(fixtureLevel(9, 6).find("\"boards\""));
    text.boards.pop_back(); // the closing brace of the level
    text.tutorials = "\"tutorials\": [{\"num\": [0, 2], \"key\": \"Collect the candies shown above\"}]";
    writeLevel(text.str());
    openLevel();
    ASSERT_TRUE(stepUntil([] { return TutorialManager::_curDlg != nullptr; }, 120));
    auto* step = dynamic_cast<TutorialDialog*>(TutorialManager::_curDlg);
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->keptInView.size(), 2u);
    // Each box is centred on its goal's icon and about one goal wide: the goals sit a box apart.
    const float apart = game->targetBar.getIconWorldPos(1).x - game->targetBar.getIconWorldPos(0).x;
    for (int i = 0; i < 2; ++i) {
        const engine::Rect& box = step->keptInView[size_t(i)];
        const engine::Vec2 icon = game->targetBar.getIconWorldPos(i);
        EXPECT_NEAR(box.getMidX(), icon.x, 1.0f) << i;
        EXPECT_NEAR(box.getMidY(), icon.y, 1.0f) << i;
        EXPECT_GT(box.size.width, 0.6f * apart) << i;
        EXPECT_LT(box.size.width, 1.2f * apart) << i;
    }
}

} // namespace
