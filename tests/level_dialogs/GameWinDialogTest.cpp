/*
 * Follows the win dialog over time: stars dropping in one by one, and the coin label climbing to
 * the stored balance. The helper win() builds a level with a given score and bonus, creates the
 * dialog from it and keeps both alive, so a test can still read the dialog after it has left the
 * scene. Time moves only through step(), which lets the tests name the exact frame of an event.
 */
#include "DialogFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "gameplay/GameWinDialog.h"

class WinDialogTest : public DialogFixture {
protected:
    GameWinDialog* win(int score, int bonusGold) {
        level = makeLevel(3, {{TargetId::Red, 6}});
        level->score = score;
        level->bonusGold = bonusGold;
        GameWinDialog* dialog = GameWinDialog::create();
        dialog->initWithLevel(level.get());
        // This reference keeps the dialog alive after removeFromParent() or a tap that closes it.
        // Calling win() again replaces both the level and this reference, so the earlier dialog
        // must be out of the scene by then.
        keep = dialog;
        return dialog;
    }
    void TearDown() override {
        // Released while the director and the game data still exist; the base TearDown takes those
        // down.
        keep.reset();
        DialogFixture::TearDown();
    }
    std::unique_ptr<Level> level;
    engine::RefPtr<GameWinDialog> keep;
};

TEST_F(WinDialogTest, StarsDropHalfASecondApartEachWithItsSound) {
    struct Case {
        int score;
        int stars;
    };
    // Against the thresholds 1000, 2000 and 3000, a score of 3000 earns three stars and 1200 earns
    // one.
    for (const Case& c : {Case{3000, 3}, Case{1200, 1}}) {
        SCOPED_TRACE(c.stars);
        audio().clearCalls();
        GameWinDialog* dialog = win(c.score, 0);
        const float authored = dialog->stars[0]->getScaleX();
        dialog->show(scene, 6);
        step(9); // slid in: the first star shows now
        std::vector<int> visibleAt;
        for (int frame = 0; frame < 90; ++frame) {
            // Star k is recorded only when k stars are already in the list, so each is noted once,
            // at its first visible frame, and in order.
            for (int k = 0; k < 3; ++k)
                if (dialog->stars[k]->isVisible() && int(visibleAt.size()) == k) {
                    visibleAt.push_back(frame);
                    // It starts its drop from four times its size.
                    EXPECT_GT(dialog->stars[k]->getScaleX(), 3.0f * authored);
                }
            step(1);
        }
        ASSERT_EQ(int(visibleAt.size()), c.stars);
        for (int k = 0; k < c.stars; ++k) {
            // Half a second is 30 frames, so the stars are due at frames 0, 30 and 60, give or
            // take one. Their sounds are 39, 40 and 41, and an unearned star must stay silent.
            EXPECT_NEAR(visibleAt[k], k * 30, 1) << "star " << k + 1;
            EXPECT_EQ(played(39 + k), 1) << "star " << k + 1;
        }
        for (int k = c.stars; k < 3; ++k)
            EXPECT_EQ(played(39 + k), 0);
        // Dropped from four times its size onto its own.
        EXPECT_FLOAT_EQ(dialog->stars[0]->getScaleX(), authored);
        dialog->removeFromParent();
    }
}

TEST_F(WinDialogTest, GoldCountsUpToTheStoredBalanceOverTwoSecondsAndPaysNothing) {
    // The coins were stored as they were won: the dialog shows the balance before them climbing to
    // the stored one, and leaving it early or late stores nothing more.
    struct Case {
        int bonus;
        int midway;
    };
    // A bonus of 20 starts the label at 100 - 20 = 80 and has it at 90 after one of the two
    // seconds. Without a bonus it stands at 100 throughout.
    for (const Case& c : {Case{20, 90}, Case{0, 100}}) {
        SCOPED_TRACE(c.bonus);
        gameData().setTotalGold(100);
        GameWinDialog* dialog = win(1200, c.bonus);
        EXPECT_EQ(dialog->coinLabel->getString(), std::to_string(100 - c.bonus));
        dialog->show(scene, 6);
        step(9 + 60);
        EXPECT_NEAR(std::stoi(dialog->coinLabel->getString()), c.midway, 1);
        // 60 + 61 frames is just past two seconds, so the label must have arrived.
        step(61);
        EXPECT_EQ(dialog->coinLabel->getString(), "100");
        step(120);
        dialog->removeFromParent();
        EXPECT_EQ(store().getIntegerForKey("TotalGold", -1), 100);
    }
}

TEST_F(WinDialogTest, ClosingBeforeTheCountUpEndsStoresNothingMore) {
    gameData().setTotalGold(140);
    int next = 0;
    GameWinDialog* dialog = win(1200, 40);
    dialog->setOnContinueListener([&] { ++next; });
    open(dialog);
    tap(dialog->continueButton);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(isOpen(dialog));
    // Three more seconds pass, beyond the point where the count would have ended, to show that
    // nothing is stored late.
    step(180);
    EXPECT_EQ(gameData().getTotalGold(), 140);
}
