// The level dialogs' calls into a real Java host: the recording AdsController in a test VM.
#include "DialogFixture.h"

#include "bridge/GGBridge.h"
#include "bridge/RecordingHost.h"
#include "engine/ui/Button.h"
#include "gameplay/GameLoseDialog.h"
#include "gameplay/GameWinDialog.h"
#include "gameplay/OutOfMoveDialog.h"

#include <cstdio>

namespace {

// A negative delay stands for no request, which is why both fields start at -1.
struct Interstitial {
    float delay = -1;
    int kind = -1;
};

// The one interstitial request among the recorded calls; delay -1 when there is none.
Interstitial interstitialIn(const std::string& calls) {
    Interstitial asked;
    // Finds the first request in the text. If the numbers after the name cannot be read, sscanf
    // leaves the fields at -1 and the result looks like no request.
    const size_t at = calls.find("delayShowInterstitial(");
    if (at != std::string::npos)
        std::sscanf(calls.c_str() + at, "delayShowInterstitial(%f,%d)", &asked.delay, &asked.kind);
    return asked;
}

} // namespace

class LevelDialogsHostTest : public WithRecordingHost<DialogFixture> {
protected:
    void TearDown() override {
        WithRecordingHost::TearDown();
        // The listener is static and would otherwise carry over into the next test.
        GGBridge::rewardedMove5Listener = nullptr;
    }
};

TEST_F(LevelDialogsHostTest, LoseDialogAsksForAnInterstitialFromLevelSixAsItIsBuilt) {
    struct Case {
        int level;
        bool asks;
        int kind;
    };
    // The levels sit on both sides of each limit: 5 and 6 for asking at all, 30 and 31 for the
    // change from kind 0 to kind 1.
    for (const Case& c : {Case{5, false, 0}, Case{6, true, 0}, Case{30, true, 0}, Case{31, true, 1}}) {
        SCOPED_TRACE(c.level);
        auto level = makeLevel(c.level, {{TargetId::Red, 6}});
        GameLoseDialog* dialog = GameLoseDialog::create();
        dialog->initWithLevel(level.get());
        // The dialog has not been shown and no frame has run, so a request found here was made by
        // create() or initWithLevel().
        const Interstitial asked = interstitialIn(calls());
        if (!c.asks) {
            EXPECT_LT(asked.delay, 0);
            continue;
        }
        // The delay is checked as a range, so any value from 0.3 to 0.8 passes.
        EXPECT_GE(asked.delay, 0.3f);
        EXPECT_LE(asked.delay, 0.8f);
        EXPECT_EQ(asked.kind, c.kind);
    }
}

TEST_F(LevelDialogsHostTest, WinDialogAsksFromLevelNineOnceItHasAppearedLaterForMoreStars) {
    struct Case {
        int level;
        int score; // stars at 1000, 2000, 3000
        bool asks;
        float minDelay;
        int kind;
    };
    // The least delay grows by 0.4 with each star: 0.5 for one, 0.9 for two, 1.3 for three. Level
    // 8 has three stars and still must not ask, so the level limit decides first.
    for (const Case& c : {Case{8, 3000, false, 0, 0}, Case{9, 1000, true, 0.5f, 0},
                          Case{9, 3000, true, 1.3f, 0}, Case{31, 2000, true, 0.9f, 1}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " score " << c.score);
        auto level = makeLevel(c.level, {{TargetId::Red, 6}});
        level->score = c.score;
        GameWinDialog* dialog = GameWinDialog::create();
        dialog->initWithLevel(level.get());
        dialog->show(scene, 6);
        // show() has run but no frame has, so a request at this point would come too early.
        EXPECT_LT(interstitialIn(calls()).delay, 0) << "not before it has appeared";
        step(20);
        const Interstitial asked = interstitialIn(calls());
        dialog->removeFromParent();
        if (!c.asks) {
            EXPECT_LT(asked.delay, 0);
            continue;
        }
        EXPECT_GE(asked.delay, c.minDelay);
        // The range is 0.2 wide, so one star allows 0.5 to 0.7. The tiny extra covers rounding,
        // since the delay is read back from text.
        EXPECT_LE(asked.delay, c.minDelay + 0.2f + 1e-4f);
        EXPECT_EQ(asked.kind, c.kind);
    }
}

TEST_F(LevelDialogsHostTest, TheVideoButtonAsksForARewardedVideoOfKindTwo) {
    OutOfMoveDialog* dialog = open(OutOfMoveDialog::create());
    // The result is dropped on purpose: it takes out whatever opening the dialog recorded, so the
    // exact match below sees the tap alone.
    calls();
    tap(dialog->videoButton);
    EXPECT_EQ(calls(), "showRewardVideoAds(null,2)");
    // Asking for the video must not close the dialog.
    EXPECT_TRUE(isOpen(dialog));
}
