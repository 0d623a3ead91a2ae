// The autoplay player in a real gameplay scene: it plays by dragging through the touch input,
// keeps to a tutorial's forced move, and answers the dialogs.
#include "GamePlayFixture.h"

namespace {

using namespace fixture;

// Runs whole levels with the autoplay player switched on and checks them from outside, through the
// trace lines and the reported outcome. A test sets the player's options, writes its level files
// and opens the level. From then on it only steps frames, so each swap and dialog answer comes
// from the player. The options outlive a scene and are put back by the fixture's TearDown.
class AutoPlayerTest : public GamePlayFixture {
protected:
    void enable(bool retryAfterLoss = false) {
        AutoPlayer::Options options;
        options.enabled = true;
        options.seed = 5;
        options.retryAfterLoss = retryAfterLoss;
        AutoPlayer::configure(options);
    }

    // From the same seed and progress: the moves made and the outcome line. Without the mascot, its
    // node leaves the top bar during the introduction, so it picks no animations in play.
    std::vector<std::string> playSeeded(bool withMascot) {
        // The director, random seed, progress and outcome are all put back before opening, because
        // a run changes them. An outcome left from the previous run would end the wait below at
        // once.
        director().reset();
        pro::Math::sessionRandom().seed(kSeed);
        progress().topLevel = 1;
        outcome.reset();
        openLevel(1, [this, withMascot] {
            if (withMascot) return;
            GamePlayScene* scene = GamePlayScene::fromScene(director().getRunningScene());
            ASSERT_NE(scene, nullptr);
            // The node is used by these two calls, so the scene's Character is emptied only after
            // them.
            scene->character.node->stopAllActions();
            scene->character.node->removeFromParent();
            scene->character = Character();
        });
        EXPECT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 120));
        std::vector<std::string> play;
        // A prefix test keeps the moves and the verdict. Dialog lines and "level 1 started" are
        // dropped.
        for (const std::string& line : traces)
            if (line.rfind("move ", 0) == 0 || line.rfind("level 1 won", 0) == 0 ||
                line.rfind("level 1 failed", 0) == 0)
                play.push_back(line);
        return play;
    }
};

TEST_F(AutoPlayerTest, PlaysTheLevelByDragsToAWinAndGoesOnToTheNextLevel) {
    enable();
    writeLevel(fixtureLevel(9, 6));
    openLevel();
    ASSERT_NE(game->autoPlayer, nullptr);
    ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 60));
    EXPECT_TRUE(outcome->won);
    EXPECT_GT(outcome->moves, 0);
    EXPECT_TRUE(hasTrace("move 1 " + std::to_string(kRedMoveFrom.row) + "," +
                         std::to_string(kRedMoveFrom.col) + " " + std::to_string(kRedMoveTo.row) + "," +
                         std::to_string(kRedMoveTo.col)))
        << "the red move clears most of the goal";
    // Level 2 exists because writeLevel gives both listed levels the same text. Nothing here
    // answers the win dialog, so the player must.
    ASSERT_TRUE(stepUntil([this] { return hasTrace("level 2 started"); }, 60 * 10));
    EXPECT_TRUE(hasTrace("dialog GameWinDialog closed"));
}

TEST_F(AutoPlayerTest, KeepsToTheMoveATutorialStepAsksFor) {
    enable();
    // The step asks for the swap of (2,3) and (3,3), three greens, not the better red move.
    LevelText text;
    text.movecount = "\"movecount\": 9";
    text.targets = LevelText::targetList({{kRedGoal, 6}});
    text.colors = "\"colors\": [1, 1, 2, 1, 3, 1]";
    // Reuses the fixture's board by cutting its level text from the boards key to the end.
    text.boards = fixtureLevel(9, 6).substr(fixtureLevel(9, 6).find("\"boards\""));
    text.boards.pop_back(); // the closing brace of the level
    text.tutorials = "\"tutorials\": [{\"num\": [1, 1, 2, 3, 3, 3], \"key\": \"Swap these\"}]";
    writeLevel(text.str());
    openLevel();
    ASSERT_TRUE(stepUntil([this] { return layer->controller().getMovesMade() > 0; }, 600));
    // (2,3) is blue between two greens. The green coming up from (3,3) fills row 2, columns 2 to
    // 4.
    EXPECT_TRUE(hasTrace("move 1 2,3 3,3"));
}

TEST_F(AutoPlayerTest, ASeedPlaysTheSameGameWithTheMascotRemoved) {
    enable();
    writeLevel(fixtureLevel(20, 40));
    const std::vector<std::string> shown = playSeeded(true);
    // Two moves and the verdict at least, so that the comparison below has a game to compare.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(shown.back().rfind("level 1 ", 0) == 0) << shown.back();
    EXPECT_EQ(playSeeded(false), shown);
}

TEST_F(AutoPlayerTest, AnswersTheDialogsAsAPlayerWhoWantsToGoOn) {
    Chooser player;
    const std::pair<LevelFlow, FlowAnswer> answers[] = {{LevelFlow::Task, FlowAnswer::Close},
                                                        {LevelFlow::Pause, FlowAnswer::Resume},
                                                        {LevelFlow::OutOfMoves, FlowAnswer::Decline},
                                                        {LevelFlow::Lose, FlowAnswer::Close},
                                                        {LevelFlow::Win, FlowAnswer::Next}};
    for (const auto& [flow, answer] : answers)
        EXPECT_EQ(player.chooseAnswer(flow), answer);
    // The player was made before this call, so its changed answer shows that the options are read
    // when it is asked, not when it is built.
    enable(true);
    EXPECT_EQ(player.chooseAnswer(LevelFlow::Lose), FlowAnswer::Retry);
}

TEST_F(AutoPlayerTest, ALostLevelEndsOnTheMapUnlessAskedToRetry) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry);
        enable(retry);
        outcome.reset();
        // One move against a goal of 60 reds makes the loss certain enough to wait for.
        writeLevel(fixtureLevel(1, 60));
        openLevel();
        ASSERT_TRUE(stepUntil([this] { return outcome.has_value(); }, 60 * 30));
        EXPECT_FALSE(outcome->won);
        EXPECT_TRUE(hasTrace("dialog OutOfMoveDialog closed"));
        if (retry) {
            // Looks at the last line only, since the first start already left the same text
            // earlier in the traces.
            EXPECT_TRUE(stepUntil([this] { return traces.back() == "level 1 started"; }, 60 * 10));
        } else {
            EXPECT_TRUE(
                stepUntil([] { return director().getRunningScene()->getDisplayName() == "LevelSelectScene"; },
                          60 * 10));
        }
        // Resets before the next pass, whose openLevel deletes the current level that this pass's
        // scene was playing.
        director().reset();
    }
}

} // namespace
