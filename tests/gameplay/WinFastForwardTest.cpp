// A won level hurried on to its win dialog by a tap or Back: the same result, much sooner.
#include "GamePlayFixture.h"

#include "engine/event/KeyCode.h"
#include "pro/Util.h"

#include <functional>

namespace {

class WinFastForwardTest : public GamePlayFixture {
protected:
    struct Run {
        LevelOutcome outcome;
        int gold = 0;
        int bonusGold = 0;
        // From the frame the win was decided to the outcome.
        int frames = 0;
    };

    // Shipped level 1 played by the seeded autoplay player; hurry, if set, runs every few frames
    // from the win on (a finger or a key), as the player it stands for would.
    Run playLevelOne(const std::function<void()>& hurry) {
        startSeededAutoplay();
        outcome.reset();
        openLevel(1);
        Run run;
        EXPECT_TRUE(stepUntil([this] { return state()._isEnded && level()->isSuccess(); }, 60 * 60));
        while (!outcome && run.frames < 60 * 60) {
            if (hurry && run.frames % 20 == 10) hurry();
            step();
            ++run.frames;
        }
        EXPECT_TRUE(outcome.has_value());
        if (outcome) run.outcome = *outcome;
        run.gold = progress().getTotalGold();
        run.bonusGold = level()->bonusGold;
        return run;
    }
};

TEST_F(WinFastForwardTest, ATapOrBackAfterTheWinReachesTheSameResultInAFractionOfTheFrames) {
    const Run waited = playLevelOne({});
    ASSERT_TRUE(waited.outcome.won);
    EXPECT_GT(waited.frames, 4 * 60) << "the celebration and the bonus phase take seconds";
    // A tap on the settings button, which pauses in play, or Back, which pauses too.
    const std::pair<const char*, std::function<void()>> hurries[] = {
        {"a tap",
         [this] {
             engine::Node* button = pro::Util::getChildByName(game->bottomBar, "btn_setting");
             ASSERT_NE(button, nullptr);
             const engine::Vec2 at = button->convertToWorldSpace(
                 engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
             input().dispatchTouchBegan(at);
             input().dispatchTouchEnded(at);
         }},
        {"Back",
         [] {
             input().dispatchKeyPressed(engine::KEY_BACK);
             input().dispatchKeyReleased(engine::KEY_BACK);
         }},
    };
    for (const auto& [how, hurry] : hurries) {
        SCOPED_TRACE(how);
        TearDown();
        SetUp();
        const Run hurried = playLevelOne(hurry);
        EXPECT_EQ(hurried.outcome.score, waited.outcome.score);
        EXPECT_EQ(hurried.outcome.stars, waited.outcome.stars);
        EXPECT_EQ(hurried.outcome.movesLeft, waited.outcome.movesLeft);
        EXPECT_EQ(hurried.outcome.moves, waited.outcome.moves);
        EXPECT_EQ(hurried.gold, waited.gold);
        EXPECT_EQ(hurried.bonusGold, waited.bonusGold);
        // The first tap comes 10 frames in; the rest runs 16 updates a frame.
        EXPECT_NEAR(hurried.frames, 10 + (waited.frames - 10) / GamePlayScene::kWinFastForward, 2)
            << "waited " << waited.frames;
        EXPECT_FALSE(director().isFastForwarding()) << "the win dialog comes at its own pace";
        EXPECT_NE(game->getOpenFlow(), LevelFlow::Pause) << "neither pauses";
    }
}

} // namespace
