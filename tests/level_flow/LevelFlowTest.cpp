#include "FlowFixture.h"

#include "engine/ui/TextBMFont.h"
#include "gameplay/OutOfMoveDialog.h"
#include "level/LevelManager.h"

namespace {

constexpr int kPlayFrames = 1800;

} // namespace

// Map -> level dialog -> play -> the goals close by themselves -> out of moves -> five more for
// gold -> out again -> give up -> lose -> retry.
TEST_F(FlowFixture, OutOfMovesContinueForGoldThenGiveUpAndRetry) {
    writeLevel(1, 1, 99);
    progress(2);
    store().setIntegerForKey("TotalGold", 300);
    LevelSelectScene* map = openMap();
    const LevelButton* first = nullptr;
    for (const BgSegment* piece : map->getSegments())
        if (piece->firstLevel == 1) first = &piece->buttons[0];
    ASSERT_NE(first, nullptr);
    tap(first->button);
    ASSERT_EQ(countTrace("dialog OpenLevelDialog shown"), 1);
    tapNamed("btn_play");
    EXPECT_EQ(countTrace("dialog OpenLevelDialog closed"), 1);
    ASSERT_TRUE(stepUntil("level 1 started", 300));
    EXPECT_EQ(countTrace("dialog LevelTaskDialog shown"), 1);
    ASSERT_TRUE(stepUntil("dialog LevelTaskDialog closed", 120)) << "the goals close by themselves";

    ASSERT_TRUE(dragAMove());
    ASSERT_TRUE(stepUntil("dialog OutOfMoveDialog shown", kPlayFrames));
    step(20);
    ASSERT_NE(OutOfMoveDialog::_instance, nullptr);
    // No host here, so no video to offer.
    EXPECT_FALSE(OutOfMoveDialog::_instance->videoButton->isVisible());
    tapNamed("btn_continue");
    EXPECT_EQ(GameData::getInstance()->getTotalGold(), 50);
    EXPECT_EQ(store().getIntegerForKey("TotalGold", -1), 50);
    Level* level = game()->level;
    EXPECT_EQ(level->remainingMoves, 5);
    auto* moves = dynamic_cast<engine::TextBMFont*>(pro::Util::getChildByName(game()->topBar, "lbl_move"));
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->getString(), "5");
    EXPECT_FALSE(state()._isPaused);

    for (int tries = 0; tries < 10 && countTrace("dialog OutOfMoveDialog shown") < 2; ++tries) {
        ASSERT_TRUE(dragAMove());
        step(90);
    }
    ASSERT_TRUE(stepUntil("dialog OutOfMoveDialog shown", kPlayFrames, 2));
    EXPECT_EQ(countTrace("move 6 "), 1) << "five more moves made";
    step(20);
    // 50 gold buys nothing; giving up loses the level and stores nothing.
    tapNamed("btn_continue");
    EXPECT_NE(OutOfMoveDialog::_instance, nullptr);
    EXPECT_EQ(GameData::getInstance()->getTotalGold(), 50);
    tapNamed("btn_close");
    ASSERT_TRUE(stepUntil("dialog GameLoseDialog shown", 60));
    EXPECT_EQ(countTrace("level 1 failed"), 1);
    step(20);
    EXPECT_EQ(GameData::getInstance()->getLevelStar(1), 0);
    EXPECT_EQ(GameData::getInstance()->topLevel, 2);

    tapNamed("btnReplay");
    ASSERT_TRUE(stepUntil("level 1 started", 300, 2));
    EXPECT_EQ(game()->level->remainingMoves, 1);
    EXPECT_EQ(game()->level->continueCount, 0);
}

// A win -> the win dialog -> next level opens the next level.
TEST_F(FlowFixture, AWinOpensTheWinDialogAndNextPlaysTheNextLevel) {
    ASSERT_NE(playLevelOne(12, 3), nullptr);
    const int before = GameData::getInstance()->getTotalGold();
    // Moves until the level is decided.
    for (int move = 0; move < 12 && !state()._isEnded; ++move) {
        ASSERT_TRUE(dragAMove());
        step(90);
    }
    // Up to the win dialog, and no further: its coins are counted up from there.
    ASSERT_TRUE(stepUntil("dialog GameWinDialog shown", 3000));
    step(20);
    EXPECT_EQ(GameData::getInstance()->topLevel, 2);
    EXPECT_GE(GameData::getInstance()->getLevelStar(1), 1);
    // The coins won (20 for a first win, one per bonus coin) were stored as they were won, with the
    // three-star gold; the count-up only shows them, so going on before its end pays nothing more.
    const int paid = before + game()->level->bonusGold +
                     (GameData::getInstance()->getLevelStar(1) == 3 ? GameData::kThreeStarGold : 0);
    EXPECT_GT(game()->level->bonusGold, 20);
    EXPECT_EQ(store().getIntegerForKey("TotalGold", -1), paid);
    tapNamed("btn_continue");
    ASSERT_TRUE(stepUntil("level 2 started", 300));
    EXPECT_EQ(store().getIntegerForKey("TotalGold", -1), paid);
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->index, 2);
    EXPECT_EQ(game()->level->index, 2);
}

// The autoplay player plays the level the map's dialog offers.
TEST_F(FlowFixture, TheAutoplayPlayerPlaysOnTheLevelDialog) {
    AutoPlayer::Options options;
    options.enabled = true;
    AutoPlayer::configure(options);
    writeLevel(1, 5, 99);
    progress(1);
    LevelSelectScene* map = openMap();
    for (const BgSegment* piece : map->getSegments())
        if (piece->firstLevel == 1) tap(piece->buttons[0].button);
    ASSERT_EQ(countTrace("dialog OpenLevelDialog shown"), 1);
    EXPECT_TRUE(stepUntil("dialog OpenLevelDialog closed", 60));
    EXPECT_TRUE(stepUntil("level 1 started", 300));
}

// Back pauses, the pause dialog's switches reach the map's mirrors, Back again resumes.
TEST_F(FlowFixture, BackPausesAndResumesAndTheSwitchesAreMirrored) {
    ASSERT_NE(playLevelOne(10, 99), nullptr);
    step(30);
    backKey();
    ASSERT_TRUE(stepUntil("dialog GamePauseDialog shown", 30));
    step(20);
    EXPECT_TRUE(state()._isPaused);
    tapNamed("chk_music");
    EXPECT_FALSE(pro::SoundManager::isBgMusicOn());
    EXPECT_FALSE(store().getBoolForKey("MusicOn", true));
    tapNamed("chk_music");
    EXPECT_TRUE(store().getBoolForKey("MusicOn", false));
    backKey();
    ASSERT_TRUE(stepUntil("dialog GamePauseDialog closed", 30));
    EXPECT_FALSE(state()._isPaused);
}
