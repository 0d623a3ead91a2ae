// The match controller's rules around the moves: the bonus phase, the five-moves-left effect,
// boosters that are not moves, reshuffles, hints, pause on Back, and the developer keys.
#include "GamePlayFixture.h"

#include "board/CandySource.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/event/KeyCode.h"
#include "engine/ui/TextBMFont.h"
#include "meta/TutorialManager.h"
#include "support/GameTestKit.h"

namespace {

using namespace fixture;

constexpr int kFiveLeftSound = 29;
constexpr int kShuffleSound = 37;
constexpr int kPopupSound = 31;
// Level-file candy ids of the striped candies, in a layout word's low byte.
constexpr int kHorizontalId = 2, kVerticalId = 3;

class ControllerTest : public GamePlayFixture {
protected:
    static int played(int sound) { return testsupport::timesPlayed(sound); }
    void moveAndSettle() {
        drag(kRedMoveFrom, kRedMoveTo);
        ASSERT_TRUE(stepUntil([this] { return settled(); }, 1200));
    }
    static void backKey() { pressKey(engine::KEY_BACK); }
    int specialsOnBoard() const {
        int n = 0;
        for (int r = 0; r < kBoardRows; ++r)
            for (int col = 0; col < kBoardCols; ++col)
                if (const CandySprite* candy = layer->controller().getCurrentBoard()->getCandy(r, col))
                    n += isSpecialCandyType(candy->kind.type) && !candy->destroyed;
        return n;
    }
    static void pressKey(int code) {
        input().dispatchKeyPressed(code);
        input().dispatchKeyReleased(code);
        step(30);
    }
};

TEST_F(ControllerTest, TheWinningMoveCountsAndTheBonusTurnsTheMovesLeftIntoSpecials) {
    writeLevel(fixtureLevel(7, 3));
    openLevel();
    moveAndSettle();
    ASSERT_TRUE(level()->isSuccess());
    EXPECT_TRUE(state()._isEnded);
    // Seven moves before the winning one: six are left for the bonus.
    EXPECT_EQ(layer->controller().getMovesLeftAtWin(), 6);
    // Each conversion is worth 1,200 on its label and 1,500 besides.
    const int atWin = level()->score;
    ASSERT_EQ(specialsOnBoard(), 0);
    ASSERT_TRUE(stepUntil([this] { return specialsOnBoard() == 6; }, 600));
    EXPECT_EQ(level()->score, atWin + 6 * (1200 + 1500));
    ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 60));
    EXPECT_EQ(level()->remainingMoves, 0);
    EXPECT_EQ(layer->controller().getPhase(), PlayPhase::Bonus);
    EXPECT_FALSE(state()._isBonusTime);
}

// The fixture's 25 cells hold fewer candies than 39 moves left: every plain candy becomes a
// special, and the moves no candy took stay on the counter.
TEST_F(ControllerTest, MoreMovesLeftThanCandiesConvertEveryCandyAndTheRestStay) {
    writeLevel(fixtureLevel(40, 3));
    openLevel();
    moveAndSettle();
    ASSERT_TRUE(level()->isSuccess());
    const int plain = 25 - specialsOnBoard();
    ASSERT_TRUE(stepUntil([this] { return specialsOnBoard() == 25; }, 900));
    ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 60));
    EXPECT_EQ(outcome->movesLeft, 39);
    EXPECT_EQ(level()->remainingMoves, 39 - plain);
}

// What the bonus pays for one move left, on the fixture's board: the scripted move scores its two
// runs of three (610 and 620 a candy); the move left becomes a striped candy worth 1,200 on its
// label and 1,500 besides; the bonus then fires it, the only special there. A first win pays 20
// coins and one per special fired; a replay pays none.
TEST_F(ControllerTest, TheBonusPaysExactlyWhatTheRulesSayForOneMoveLeft) {
    const struct {
        const char* what;
        int topLevel;
        int gold;
    } cases[] = {{"first win", 1, 21}, {"replay", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeLevel(fixtureLevel(2, 3), 3);
        engine::SettingsStore::getInstance().setIntegerForKey("toplevel", c.topLevel);
        openLevel();
        drag(kRedMoveFrom, kRedMoveTo);
        ASSERT_TRUE(stepUntil([] { return state()._isEnded; }, 600));
        ASSERT_TRUE(level()->isSuccess());
        EXPECT_EQ(level()->score, 3 * 610 + 3 * 620);
        ASSERT_EQ(specialsOnBoard(), 0);
        ASSERT_TRUE(stepUntil([this] { return specialsOnBoard() == 1; }, 600));
        EXPECT_EQ(level()->score, 3 * 610 + 3 * 620 + 1200 + 1500);
        ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 60));
        EXPECT_EQ(outcome->movesLeft, 1);
        EXPECT_EQ(level()->bonusGold, c.gold);
        EXPECT_EQ(outcome->stars, 3) << "past the third threshold, 3,000";
        EXPECT_EQ(progress().getLevelMaxScore(1), outcome->score);
        TearDown();
        SetUp();
        outcome.reset();
    }
}

TEST_F(ControllerTest, TheTurnThatLeavesFiveMovesPlaysTheFiveLeftEffectOnce) {
    writeLevel(fixtureLevel(6, 60));
    openLevel();
    const size_t effects = game->effectNode->getChildrenCount();
    moveAndSettle();
    EXPECT_EQ(level()->remainingMoves, 5);
    // The turn started afresh.
    EXPECT_EQ(layer->controller().getTurnCount(), 1);
    EXPECT_EQ(layer->controller().getTurnScore(), 0);
    EXPECT_EQ(layer->controller().getCascadeCount(), 0);
    EXPECT_FALSE(layer->controller().hasUserActed());
    EXPECT_EQ(played(kFiveLeftSound), 1);
    EXPECT_EQ(game->effectNode->getChildrenCount(), effects + 1);
}

TEST_F(ControllerTest, ALevelThatStartsWithFiveMovesShowsNoEffectAtTheStart) {
    writeLevel(fixtureLevel(5, 60));
    openLevel();
    step(120);
    EXPECT_EQ(played(kFiveLeftSound), 0);
}

TEST_F(ControllerTest, ABoosterIsNoMoveAndAddsNothingToTheTurnScore) {
    writeLevel(fixtureLevel(9, 60));
    openLevel();
    CandySprite* target = layer->controller().getCurrentBoard()->getCandy(3, 3);
    ASSERT_NE(target, nullptr);
    bool done = false;
    EXPECT_FALSE(layer->controller().useBooster(BoosterType::Breaker, target, nullptr, [&] { done = true; }))
        << "only while the scene waits for a candy";
    layer->controller().setBoosterSelecting(true);
    EXPECT_TRUE(layer->controller().canUseBooster(BoosterType::Breaker));
    EXPECT_TRUE(layer->controller().useBooster(BoosterType::Breaker, target, nullptr, [&] { done = true; }));
    EXPECT_FALSE(layer->controller().canUseBooster(BoosterType::Breaker)) << "one booster at a time";
    layer->controller().setBoosterSelecting(false);
    ASSERT_TRUE(stepUntil([&] { return done && settled(); }, 1200));
    EXPECT_EQ(level()->remainingMoves, 9);
    EXPECT_EQ(layer->controller().getTurnCount(), 0);
    EXPECT_EQ(layer->controller().getTurnScore(), 0);
    EXPECT_FALSE(layer->controller().isBoosterRunning());
}

TEST_F(ControllerTest, NoSwapIsTakenBetweenTheBoardComingToRestAndTheNewTurn) {
    writeLevel(fixtureLevel(6, 60));
    openLevel();
    drag(kRedMoveFrom, kRedMoveTo);
    // The frames in which the move's cascade is over but its turn has not started yet.
    Board* board = layer->controller().getCurrentBoard();
    ASSERT_TRUE(stepUntil(
        [&] { return layer->controller().hasUserActed() && board->busyCount == 0 && board->checkQuiet(); },
        1200));
    EXPECT_FALSE(layer->controller().acceptsInput());
    const int moves = level()->remainingMoves;
    drag(kRedMoveFrom, kRedMoveTo);
    ASSERT_TRUE(stepUntil([this] { return settled(); }, 1200));
    // The first move was counted once and the second drag made no uncounted swap.
    EXPECT_EQ(level()->remainingMoves, moves - 1);
    EXPECT_EQ(layer->controller().getMovesMade(), 1);
}

TEST_F(ControllerTest, AWinningMoveMadeOnlyOfACombinationIsCounted) {
    // A blue horizontal and a green vertical striped candy side by side in row 4: their swap lines
    // nothing up, the cross they fire clears row 4's two reds and more in the column.
    const Pattern combo = {{kGreen, kBlue, kGreen, kBlue, kGreen},
                           {kBlue, kGreen, kRed, kGreen, kBlue},
                           {kRed, kBlue, kBlue | kHorizontalId, kGreen | kVerticalId, kRed},
                           {kGreen, kRed, kBlue, kRed, kGreen},
                           {kBlue, kGreen, kRed, kGreen, kBlue}};
    writeLevel(patternLevel(9, 3, combo));
    openLevel();
    drag({4, 4}, {4, 5});
    ASSERT_EQ(layer->controller().getMovesMade(), 1);
    ASSERT_TRUE(stepUntil([] { return state()._isEnded; }, 1200));
    EXPECT_TRUE(level()->isSuccess());
    EXPECT_EQ(layer->controller().getMovesLeftAtWin(), 8);
    EXPECT_EQ(level()->remainingMoves, 8);
}

TEST_F(ControllerTest, ABoostersWinningCascadeCostsNoMove) {
    // Breaking the green at (4,4) drops the red above it between the two reds of row 4.
    const Pattern drop = {{kGreen, kBlue, kGreen, kBlue, kGreen},
                          {kBlue, kGreen, kRed, kGreen, kBlue},
                          {kRed, kRed, kGreen, kBlue, kGreen},
                          {kBlue, kGreen, kBlue, kGreen, kBlue},
                          {kGreen, kBlue, kGreen, kBlue, kGreen}};
    writeLevel(patternLevel(9, 3, drop));
    openLevel();
    layer->controller().setBoosterSelecting(true);
    ASSERT_TRUE(layer->controller().useBooster(
        BoosterType::Breaker, layer->controller().getCurrentBoard()->getCandy(4, 4), nullptr, {}));
    layer->controller().setBoosterSelecting(false);
    ASSERT_TRUE(stepUntil([] { return state()._isEnded; }, 1200));
    EXPECT_TRUE(level()->isSuccess());
    EXPECT_EQ(layer->controller().getMovesLeftAtWin(), 9);
    EXPECT_EQ(layer->controller().getMovesMade(), 0);
}

TEST_F(ControllerTest, NoSwapIsTakenAtZeroMovesWhileCandiesStillFly) {
    writeLevel(fixtureLevel(9, 60));
    openLevel();
    Board* board = layer->controller().getCurrentBoard();
    // A red broken by a booster flies to the bar; the board comes to rest before it lands.
    bool done = false;
    layer->controller().setBoosterSelecting(true);
    ASSERT_TRUE(layer->controller().useBooster(BoosterType::Breaker, board->getCandy(5, 6), nullptr,
                                               [&] { done = true; }));
    layer->controller().setBoosterSelecting(false);
    ASSERT_TRUE(stepUntil([&] { return done; }, 60));
    // The column has been refilled well before the landing.
    step(int(CandySprite::kFlightTime * 60.0f) / 2);
    ASSERT_EQ(board->busyCount, 0);
    ASSERT_TRUE(board->checkQuiet());
    ASSERT_GT(board->sweepCount, 0);
    CandySprite* partner = nullptr;
    ASSERT_GT(board->canSwapCandies(kRedMoveFrom, pro::Direction::Right, &partner, false, false, nullptr), 0)
        << "the red move is still there to be made";
    level()->remainingMoves = 0;
    drag(kRedMoveFrom, kRedMoveTo);
    EXPECT_EQ(layer->controller().getMovesMade(), 0);
    EXPECT_EQ(board->getCandy(kRedMoveFrom.row, kRedMoveFrom.col)->kind.color, CandyColor::Green)
        << "nothing was swapped";
    // Once it has landed, the moves are out.
    ASSERT_TRUE(stepUntil([this] { return game->getOpenFlow() == LevelFlow::OutOfMoves; }, 120));
    EXPECT_EQ(level()->targets[0].remaining, 59);
}

TEST_F(ControllerTest, LeavingWithCandiesInTheAirPoolsThemUncounted) {
    writeLevel(fixtureLevel(9, 60));
    openLevel();
    drag(kRedMoveFrom, kRedMoveTo);
    ASSERT_TRUE(stepUntil([this] { return layer->controller().getCurrentBoard()->sweepCount > 0; }, 120));
    std::vector<engine::RefPtr<CandySprite>> flying;
    for (engine::Node* node : game->effectNode->getChildren())
        if (auto* candy = dynamic_cast<CandySprite*>(node)) flying.emplace_back(candy);
    ASSERT_FALSE(flying.empty());
    // Once the level is gone the factory's pool holds what it held, the board's candies and the
    // flying ones.
    int onBoard = 0;
    for (const auto& row : layer->controller().getCurrentBoard()->candies)
        for (const CandySprite* candy : row)
            onBoard += candy != nullptr;
    const int pooled = SpawnManager::getInstance()->getCandyPoolSize(CandyType::Color) + onBoard;
    // The pause dialog's way back to the map.
    game->pauseGame(true);
    game->answerFlow(FlowAnswer::Map);
    ASSERT_TRUE(
        stepUntil([] { return director().getRunningScene()->getDisplayName() == "LevelSelectScene"; }, 120));
    step(120);
    for (const auto& candy : flying) {
        EXPECT_EQ(candy->getParent(), nullptr);
        EXPECT_EQ(candy->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(level()->targets[0].remaining, 60) << "nothing landed";
    EXPECT_EQ(SpawnManager::getInstance()->getCandyPoolSize(CandyType::Color), pooled + int(flying.size()));
}

TEST_F(ControllerTest, ThePauseDialogOpensWithoutASound) {
    writeLevel(fixtureLevel(9, 60));
    openLevel();
    EXPECT_GE(played(kPopupSound), 1) << "the goals dialog opened with the common popup sound";
    testsupport::nullAudio().clearCalls();
    game->pauseGame(true);
    step(30);
    EXPECT_EQ(game->getOpenFlow(), LevelFlow::Pause);
    EXPECT_TRUE(hasTrace("dialog GamePauseDialog shown"));
    EXPECT_EQ(testsupport::nullAudio().countCalls(engine::AudioOp::PlayEffect), 0);
}

TEST_F(ControllerTest, ABoardWithoutAMoveIsReshuffledAtOnce) {
    // Three colours on the diagonals: no swap lines three up.
    const Pattern stuck = {{kGreen, kBlue, kRed}, {kBlue, kRed, kGreen}, {kRed, kGreen, kBlue}};
    writeLevel(patternLevel(9, 60, stuck));
    openLevel();
    ASSERT_TRUE(stepUntil([] { return played(kShuffleSound) > 0; }, 120));
    // The nine cells hold three candies of each colour, so another arrangement can offer a move
    // and the level need not be given up.
    EXPECT_FALSE(level()->forcedFailure);
}

TEST_F(ControllerTest, ABoardThatCannotBeShuffledLosesWithoutTheContinueOffer) {
    // A board of one cell can never line up three, however it is shuffled.
    writeLevel(patternLevel(9, 60, {{kGreen}}));
    // openLevel would wait for the board to accept input, which a level lost at once need not do,
    // so its steps are done by hand. This leaves game and layer null, so drag and settled cannot
    // be used in this test.
    pro::LevelManager::getInstance()->init(new LevelFactory(), "level/levels.txt");
    ASSERT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(1));
    director().runWithScene(LevelSelectScene::createScene());
    director().pushScene(GamePlayScene::createScene());
    director().setTraceListener([this](const std::string& line) { traces.push_back(line); });
    ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 600));
    EXPECT_FALSE(outcome->won);
    EXPECT_TRUE(level()->forcedFailure);
    EXPECT_EQ(level()->continueCount, 0);
    EXPECT_FALSE(hasTrace("dialog OutOfMoveDialog shown"));
}

TEST_F(ControllerTest, ABoardWithNoGoalLeftHandsOverToTheNextBoardWithTheSameMoves) {
    // The jelly goal lies on the second board only, so the first has nothing to play for.
    constexpr int kJellyGoal = 32, kJelly = 2 << 12;
    Pattern jellied = kPattern;
    for (int c = 0; c < 3; ++c)
        jellied[0][size_t(c)] |= kJelly;
    auto inside = [](int r, int c) { return r >= 2 && r < 7 && c >= 2 && c < 7; };
    auto board = [&](const Pattern& p, const char* link) {
        return boardJson([&](int r, int c) { return inside(r, c) ? 1 : 0; },
                         [&](int r, int c) { return inside(r, c) ? p[size_t(r - 2)][size_t(c - 2)] : 255; },
                         link);
    };
    LevelText text;
    text.movecount = "\"movecount\": 9";
    text.targets = LevelText::targetList({{kJellyGoal, 3}});
    text.colors = "\"colors\": [1, 1, 2, 1, 3, 1]";
    text.boards =
        "\"boards\": [" + board(kPattern, "\"link\": 1") + ", " + board(jellied, "\"link\": 0") + "]";
    writeLevel(text.str());
    openLevel();
    ASSERT_EQ(layer->controller().getBoards().count, 2);
    EXPECT_EQ(layer->controller().getBoards()[0]->nextBoard, layer->controller().getBoards()[1]);
    ASSERT_TRUE(stepUntil(
        [this] {
            return layer->controller().getCurrentBoardIndex() == 1 && layer->controller().acceptsInput();
        },
        600));
    EXPECT_EQ(layer->controller().getCurrentBoard(), layer->controller().getBoards()[1]);
    EXPECT_FALSE(layer->controller().getBoards()[0]->active);
    EXPECT_TRUE(layer->controller().getBoards()[1]->active);
    EXPECT_EQ(level()->remainingMoves, 9);
    ASSERT_GT(layer->controller().getSources().count, 0);
    for (CandySource* source : layer->controller().getSources())
        EXPECT_EQ(source->board, layer->controller().getBoards()[1]);
    // The second board is drawn 13 rows below the first and takes the finger there.
    drag(kRedMoveFrom, kRedMoveTo);
    EXPECT_EQ(layer->controller().getMovesMade(), 1);
    ASSERT_TRUE(stepUntil([this] { return settled(); }, 1200));
    EXPECT_EQ(level()->remainingMoves, 8);
}

TEST_F(ControllerTest, ATimedLevelTicksOncePerSecondAndItsBonusTakesFiveTicksPerSpecial) {
    writeLevel(fixtureLevel(30, 3));
    pro::LevelManager* levels = pro::LevelManager::getInstance();
    levels->init(new LevelFactory(), "level/levels.txt");
    ASSERT_TRUE(levels->setCurrentLevel(1));
    levels->currentLevel->info.moveLimited = false;
    director().runWithScene(LevelSelectScene::createScene());
    director().pushScene(GamePlayScene::createScene());
    ASSERT_TRUE(stepUntil([this] { return level()->remainingMoves < 30; }, 600));
    game = GamePlayScene::fromScene(director().getRunningScene());
    layer = game->matchLayer;
    EXPECT_EQ(game->targetBar.moveLabel->getString(), pro::Util::getTimeString(29, false));
    step(60);
    EXPECT_EQ(level()->remainingMoves, 28);
    EXPECT_EQ(game->targetBar.moveLabel->getString(), pro::Util::getTimeString(28, false));
    // A move costs no time; the win converts (ticks - 1) / 5 + 1 candies, five ticks each.
    drag(kRedMoveFrom, kRedMoveTo);
    ASSERT_TRUE(stepUntil([] { return state()._isEnded; }, 1200));
    const int ticks = level()->remainingMoves;
    ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 60));
    EXPECT_EQ(level()->remainingMoves, std::max(0, ticks - 5 * ((ticks - 1) / 5 + 1)));
}

TEST_F(ControllerTest, AnIdleBoardShowsItsHintAfterThreeSeconds) {
    writeLevel(fixtureLevel(9, 60));
    openLevel();
    step(170);
    EXPECT_FALSE(layer->controller().getCurrentBoard()->hintsShown);
    step(20);
    EXPECT_TRUE(layer->controller().getCurrentBoard()->hintsShown);
}

TEST_F(ControllerTest, BackPausesAndResumesButNotWhileABoosterIsSelected) {
    writeLevel(fixtureLevel(9, 60));
    openLevel();
    backKey();
    EXPECT_TRUE(state()._isPaused);
    EXPECT_EQ(game->getOpenFlow(), LevelFlow::Pause);
    // An answer the pause dialog does not offer changes nothing.
    for (FlowAnswer notOffered :
         {FlowAnswer::Next, FlowAnswer::Retry, FlowAnswer::Continue, FlowAnswer::Close})
        game->answerFlow(notOffered);
    EXPECT_EQ(game->getOpenFlow(), LevelFlow::Pause);
    EXPECT_EQ(GamePlayScene::defaultAnswer(LevelFlow::Pause), FlowAnswer::Resume);
    EXPECT_EQ(GamePlayScene::defaultAnswer(LevelFlow::Win), FlowAnswer::Next);
    EXPECT_EQ(GamePlayScene::defaultAnswer(LevelFlow::OutOfMoves), FlowAnswer::Decline);
    // The open dialog takes the key and closes, which resumes.
    backKey();
    step(30);
    EXPECT_FALSE(state()._isPaused);
    EXPECT_EQ(game->getOpenFlow(), LevelFlow::None);
    game->selectedBooster = BoosterType::Bomb;
    backKey();
    EXPECT_FALSE(state()._isPaused);
    game->selectedBooster = BoosterType::None;
    // While paused no drag moves anything.
    game->pauseGame(false);
    drag(kRedMoveFrom, kRedMoveTo);
    step(60);
    EXPECT_EQ(layer->controller().getMovesMade(), 0);
}

TEST_F(ControllerTest, KeyOneEndsTheMovesAtTheNextRestAndAnOpenDialogTakesTheKeys) {
    writeLevel(fixtureLevel(9, 60));
    openLevel();
    drag(kRedMoveFrom, kRedMoveTo);
    // Mid-move: the moves end once the board has come to rest.
    pressKey(engine::KEY_1);
    EXPECT_EQ(game->targetBar.moveLabel->getString(), "0");
    ASSERT_TRUE(stepUntil([this] { return game->getOpenFlow() == LevelFlow::OutOfMoves; }, 600));
    EXPECT_EQ(level()->remainingMoves, 0);
    EXPECT_FALSE(state()._isEnded);
    // The continue offer is open: it takes the keys.
    pressKey(engine::KEY_0);
    EXPECT_FALSE(level()->forcedSuccess);
    game->answerFlow(FlowAnswer::Decline);
    ASSERT_TRUE(stepUntil([this] { return game->getOpenFlow() == LevelFlow::Lose; }, 600));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->won);
    EXPECT_EQ(progress().topLevel, 1);
}

TEST_F(ControllerTest, KeyZeroWinsAtTheNextRestAndTheBonusKeepsItsMoves) {
    writeLevel(fixtureLevel(9, 60));
    // A won attempt leaves the level ended until the next play starts: the key still counts.
    state()._isEnded = true;
    openLevel(1, [] { pressKey(engine::KEY_0); });
    ASSERT_TRUE(stepUntil([] { return state()._isEnded; }, 60));
    // Decided: the moves left are the bonus's, the key cannot take them.
    pressKey(engine::KEY_1);
    EXPECT_EQ(level()->remainingMoves, 9);
    ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 60));
    EXPECT_TRUE(outcome->won);
    EXPECT_EQ(outcome->movesLeft, 9);
    EXPECT_EQ(outcome->moves, 0);
    EXPECT_GT(outcome->score, 9 * 1500);
    EXPECT_EQ(progress().topLevel, 2);
    EXPECT_EQ(progress().getLevelMaxScore(1), outcome->score);
    EXPECT_TRUE(hasTrace("level 1 won score " + std::to_string(outcome->score) + " stars " +
                         std::to_string(outcome->stars) + " moves-left 9"));
}

} // namespace
