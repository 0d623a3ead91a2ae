// The top bar: goal icons placed by their number, the score bar and its stars, the goal marks.
#include "GamePlayFixture.h"

#include "engine/ui/Text.h"

namespace {

// Opens small levels through the shared fixture and reads the bar's nodes directly to check what a
// player would see. No move is played: after writeLevel and openLevel, each test drives the target
// bar, one goal item or the state flags by hand. Star awards are also checked by sound, through
// the calls the null audio engine has logged.
constexpr int kStarSound = 38;

// Each pair is a goal's number and its count, so {3, 10} asks for ten of goal 3. The rest of the
// level keeps LevelText's defaults.
std::string levelWithGoals(std::initializer_list<std::pair<int, int>> goals) {
    LevelText text;
    text.targets = LevelText::targetList(goals);
    return text.str();
}

class HudTest : public GamePlayFixture {
protected:
    // The cast is unchecked, so the null audio engine must be the one installed.
    int starSounds() const {
        auto& audio = static_cast<engine::NullAudioEngine&>(engine::AudioEngine::getInstance());
        return audio.countCalls(engine::AudioOp::PlayEffect, gszSoundFilenames[kStarSound]);
    }
    // Node names count from 1, while the bar's items count from 0.
    engine::Node* targetNode(int i) const {
        return pro::Util::getChildByName(game->topBar, "Target" + std::to_string(i));
    }
};

TEST_F(HudTest, UsedGoalIconsAreCentredEightyApartAndTheOthersHidden) {
    const struct {
        std::initializer_list<std::pair<int, int>> goals;
        // The row is centred on 0: four goals span 3 * 80 = 240, so the first sits at -120.
        std::vector<float> xs;
    } cases[] = {{{{3, 5}}, {0.0f}},
                 {{{3, 5}, {1, 4}}, {-40.0f, 40.0f}},
                 {{{3, 5}, {1, 4}, {2, 3}, {4, 2}}, {-120.0f, -40.0f, 40.0f, 120.0f}}};
    for (const auto& c : cases) {
        writeLevel(levelWithGoals(c.goals));
        openLevel();
        for (int i = 1; i <= 4; ++i) {
            const bool used = i <= int(c.xs.size());
            EXPECT_EQ(targetNode(i)->isVisible(), used) << i;
            if (used) {
                EXPECT_FLOAT_EQ(targetNode(i)->getPositionX(), c.xs[size_t(i - 1)]) << i;
            }
        }
        director().reset();
    }
}

TEST_F(HudTest, TheScoreBarMarksStarsAtTheirPlacesAndAwardsEachOnceAboveItsScore) {
    writeLevel(levelWithGoals({{3, 10}})); // star scores 1000, 2000, 3000
    openLevel();
    TargetBar& bar = game->targetBar;
    // The bar is linear between star marks at 26, 57 and 85 percent: 2500 is halfway from the
    // second to the third, 57 + 14 = 71. Past the last star the same slope runs on, 85 + 14 = 99
    // at 3500, and stops at 100. A score equal to a star's does not earn it yet: 1000 shows none,
    // 1010 shows one.
    const struct {
        int score;
        float percent;
        int stars;
    } cases[] = {{500, 13.0f, 0},  {1000, 26.0f, 0}, {1010, 26.31f, 1}, {2500, 71.0f, 2},
                 {3000, 85.0f, 2}, {3500, 99.0f, 3}, {4000, 100.0f, 3}, {9000, 100.0f, 3}};
    for (const auto& c : cases) {
        bar.updateScore(c.score);
        EXPECT_NEAR(bar.scoreBar->getPercent(), c.percent, 0.01f) << c.score;
        EXPECT_EQ(bar.starsShown, c.stars) << c.score;
        EXPECT_EQ(bar.starIcons[0]->isVisible(), c.stars >= 1);
    }
    // All cases ran on one bar with rising scores, so repeated updates above a star add no sound.
    EXPECT_EQ(starSounds(), 3);
    bar.updateScore(1234567);
    step();
    EXPECT_EQ(bar.scoreLabel->getString(), "1,234,567");
}

TEST_F(HudTest, AJumpPastEveryStarAwardsAllThreeInOrderWithThreeSounds) {
    writeLevel(levelWithGoals({{3, 10}}));
    openLevel();
    game->targetBar.updateScore(5000);
    EXPECT_EQ(game->targetBar.starsShown, 3);
    EXPECT_EQ(starSounds(), 3);
    for (engine::Node* icon : game->targetBar.starIcons)
        EXPECT_TRUE(icon->isVisible());
    // The stars fly into their marks.
    step(150);
    // The flight has to end exactly on the mark, as the positions are compared without tolerance.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(game->targetBar.starIcons[k]->getPosition(), game->targetBar.starMarks[k]->getPosition());
}

TEST_F(HudTest, AGoalShowsItsCountThenTheDoneMarkOrOnlyTheFailedMark) {
    writeLevel(levelWithGoals({{3, 10}}));
    openLevel();
    TargetItem& item = game->targetBar.items[0];
    // A count of zero or below is met, and failure hides the count even with 4 left.
    const struct {
        int count;
        bool failed;
        bool label, done, fail;
    } cases[] = {{4, false, true, false, false},
                 {0, false, false, true, false},
                 {-2, false, false, true, false},
                 {4, true, false, false, true}};
    for (const auto& c : cases) {
        // Set before setCount, which is the call that brings the label and marks up to date.
        item.failed = c.failed;
        item.setCount(c.count);
        EXPECT_EQ(item.countLabel->isVisible(), c.label) << c.count;
        EXPECT_EQ(item.doneMark->isVisible(), c.done) << c.count;
        EXPECT_EQ(item.failMark->isVisible(), c.fail) << c.count;
    }
    // Goals the bar does not have change nothing.
    game->targetBar.updateTarget(4, 1);
    game->targetBar.updateTarget(-1, 1);
    // An unknown goal yields the default position, so the next line makes sure a real one does
    // not.
    EXPECT_EQ(game->targetBar.getIconWorldPos(7), engine::Vec2());
    EXPECT_NE(game->targetBar.getIconWorldPos(0), engine::Vec2());
    // The lanterns of the bar swing.
    for (const char* lantern : {"denglong", "denglong1"})
        EXPECT_GT(pro::Util::getChildByName(game->topBar, lantern)->getNumberOfRunningActions(), 0u)
            << lantern;
    // The last case left the goal failed, which would keep the count hidden.
    item.failed = false;
    item.setCount(7);
    EXPECT_EQ(item.countLabel->getString(), "7");
    // The level's goal listener keeps the icon current.
    level()->targetListener(0, 3);
    // The label read 7 just before, so the 3 came through the listener.
    EXPECT_EQ(item.countLabel->getString(), "3");
    EXPECT_GT(item.getIconSize().width, 0.0f);
}

TEST_F(HudTest, TheCharacterIsIdleAtRestAndHappyWhileCandiesMove) {
    writeLevel(levelWithGoals({{3, 10}}));
    // While the boards are presented (the scene pauses the flags then; here only the phase counts).
    bool happyInIntro = false;
    // The callback runs during the intro and takes its scene from the director. Should its
    // assertion fail, only the lambda returns, and happyInIntro stays false for the check below.
    openLevel(1, [&] {
        GamePlayScene* intro = GamePlayScene::fromScene(director().getRunningScene());
        ASSERT_EQ(intro->matchLayer->controller().getPhase(), PlayPhase::Intro);
        GameState& flags = intro->matchLayer->controller().context.state;
        // A paused game shows the idle character, so the flag is lifted for this one reading and
        // then put back.
        flags._isPaused = false;
        happyInIntro = intro->character.isHappy();
        flags._isPaused = true;
    });
    EXPECT_TRUE(happyInIntro);
    EXPECT_FALSE(game->character.isHappy());
    state()._isBonusTime = true;
    EXPECT_TRUE(game->character.isHappy());
    state()._isBonusTime = false;
    state()._isPaused = true;
    EXPECT_FALSE(game->character.isHappy());
    state()._isPaused = false;
}

} // namespace
