/*
 * Plays the out-of-moves offer through its three ways out, gold, video and giving up, and checks
 * what each one pays, stores and leaves on screen. Most tests open the dialog with offer(), whose
 * listeners write into granted and quits, so an outcome is read from those two members and from
 * the gold balance. Video rewards come in through the static GGBridge, as the host would send
 * them. The last test has GameDialogs build the dialog from a level instead, to check the goals it
 * lists.
 */
#include "DialogFixture.h"

#include "bridge/GGBridge.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameDialogs.h"
#include "gameplay/OutOfMoveDialog.h"

class OutOfMoveTest : public DialogFixture {
protected:
    // A dialog over the scene with its listeners counted.
    OutOfMoveDialog* offer() {
        OutOfMoveDialog* dialog = OutOfMoveDialog::create();
        dialog->setOnContinueListener([this](int moves) { granted.push_back(moves); });
        dialog->setOnQuitListener([this] { ++quits; });
        // This reference keeps the raw pointer usable after the dialog has closed and left the
        // scene.
        keep = dialog;
        return open(dialog);
    }
    // The dialog is let go before the fixture goes down. The bridge's listener is static, so one
    // left set would reach into the next test.
    void TearDown() override {
        keep.reset();
        DialogFixture::TearDown();
        GGBridge::rewardedMove5Listener = nullptr;
    }

    std::vector<int> granted;
    int quits = 0;
    engine::RefPtr<OutOfMoveDialog> keep;
};

TEST_F(OutOfMoveTest, GoldContinueCostsTwoHundredFiftyAndGivesFiveMoves) {
    struct Case {
        int gold;
        int goldAfter;
        bool continues;
    };
    // The price itself is enough (250 leaves 0), one coin less is refused and keeps its 249, and
    // 1000 pays once, leaving 750.
    for (const Case& c :
         {Case{250, 0, true}, Case{249, 249, false}, Case{0, 0, false}, Case{1000, 750, true}}) {
        SCOPED_TRACE(c.gold);
        granted.clear();
        gameData().setTotalGold(c.gold);
        OutOfMoveDialog* dialog = offer();
        EXPECT_EQ(dialog->goldLabel->getString(), std::to_string(c.gold));
        // Short of the price the button looks unavailable, yet a tap on it is still heard.
        EXPECT_EQ(dialog->continueButton->isBright(), c.continues);
        EXPECT_FALSE(dialog->shortLabel->isVisible());
        const int clicks = played(26);
        tap(dialog->continueButton);
        EXPECT_EQ(played(26) - clicks, 1);
        EXPECT_EQ(gameData().getTotalGold(), c.goldAfter);
        // The default of -1 tells a balance stored as 0 from one that was never stored.
        EXPECT_EQ(store().getIntegerForKey("TotalGold", -1), c.goldAfter);
        EXPECT_EQ(granted, c.continues ? std::vector<int>{5} : std::vector<int>{});
        EXPECT_EQ(isOpen(dialog), !c.continues);
        if (!isOpen(dialog)) continue;
        // The refused tap says why, in the place of the offer's line.
        EXPECT_TRUE(dialog->shortLabel->isVisible());
        EXPECT_FALSE(dialog->offerLabel->isVisible());
        EXPECT_EQ(dialog->shortLabel->getString(), "Not enough gold: " + std::to_string(c.gold) + " of 250");
        // A refused offer stays open, so it has to go before the next case opens its own.
        dialog->removeFromParent();
    }
    EXPECT_EQ(quits, 0);
}

TEST_F(OutOfMoveTest, ContinueButtonReadsItsPrice) {
    OutOfMoveDialog* dialog = offer();
    auto* label = dynamic_cast<engine::Text*>(dialog->continueButton->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "250 Continue!");
}

TEST_F(OutOfMoveTest, AWatchedVideoClosesTheOfferWithFiveMovesOnce) {
    OutOfMoveDialog* dialog = offer();
    ASSERT_EQ(OutOfMoveDialog::_instance, dialog);
    // Another kind of video and an abandoned one pay nothing.
    GGBridge::onRewardedVideo(1);
    // These frames give a wrongly accepted reward time to close the dialog.
    step(5);
    EXPECT_TRUE(isOpen(dialog));
    // Both rewards arrive before a frame runs, so the second meets a dialog that has accepted one
    // but not yet closed; granted must hold a single 5.
    GGBridge::onRewardedVideo(GGBridge::kRewardVideoMove5);
    GGBridge::onRewardedVideo(GGBridge::kRewardVideoMove5);
    step(30);
    EXPECT_EQ(granted, std::vector<int>{5});
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_EQ(countTrace("dialog OutOfMoveDialog closed"), 1);
    // Closed: a late reward finds no listener.
    EXPECT_FALSE(GGBridge::rewardedMove5Listener);
    // With the last reference held here gone, the dialog can be destroyed, which must also empty
    // _instance.
    keep.reset();
    step(1);
    EXPECT_EQ(OutOfMoveDialog::_instance, nullptr);
    GGBridge::onRewardedVideo(GGBridge::kRewardVideoMove5);
    step(5);
    EXPECT_EQ(granted, std::vector<int>{5});
}

TEST_F(OutOfMoveTest, TheFirstChoiceWins) {
    gameData().setTotalGold(500);
    OutOfMoveDialog* dialog = offer();
    // Give up, then a reward arrives while the dialog slides out.
    const engine::Vec2 at = dialog->closeButton->convertToWorldSpace(engine::Vec2(
        dialog->closeButton->getContentSize().width / 2, dialog->closeButton->getContentSize().height / 2));
    // The touch is sent by hand so that the test decides how many frames follow it and can stop in
    // the middle of the slide-out.
    input().dispatchTouchBegan(at);
    input().dispatchTouchEnded(at);
    step(9); // the press is over, the slide-out has begun
    ASSERT_EQ(quits, 1);
    GGBridge::onRewardedVideo(GGBridge::kRewardVideoMove5);
    step(30);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(gameData().getTotalGold(), 500);
}

TEST_F(OutOfMoveTest, TheVideoButtonAsksTheHostAndKeepsTheOfferOpen) {
    OutOfMoveDialog* dialog = offer();
    const int clicks = played(26);
    tap(dialog->videoButton);
    EXPECT_EQ(played(26) - clicks, 1);
    EXPECT_TRUE(isOpen(dialog));
    // The tap only asks for a video; moves come when the reward does.
    EXPECT_TRUE(granted.empty());
}

TEST_F(OutOfMoveTest, WithoutAVideoTheGoldButtonTakesTheMiddle) {
    OutOfMoveDialog* dialog = offer();
    // Both heights are read while the video is offered, since the expected middle is their
    // average: 100 and 200 would give 150.
    const float withVideo = dialog->continueButton->getPositionY();
    const float video = dialog->videoButton->getPositionY();
    dialog->setVideoOffered(false);
    EXPECT_FALSE(dialog->videoButton->isVisible());
    EXPECT_FLOAT_EQ(dialog->continueButton->getPositionY(), (withVideo + video) / 2);
    dialog->setVideoOffered(true);
    EXPECT_TRUE(dialog->videoButton->isVisible());
    EXPECT_FLOAT_EQ(dialog->continueButton->getPositionY(), withVideo);
}

TEST_F(OutOfMoveTest, TheOfferShowsWhichGoalsAreStillOpen) {
    auto level = makeLevel(3, {{TargetId::Red, 6}, {TargetId::Blue, 3}});
    // One goal is met and the other has 2 of its 3 left, so the label must show what remains and
    // not the full count.
    level->targets[0].remaining = 0;
    level->targets[1].remaining = 2;
    engine::RefPtr<pro::Popup> dialog(open(GameDialogs::createOutOfMoveDialog(level.get(), false, {}, {})));
    engine::Node* met = goalNode(dialog.get(), "TargetNodeBox", "Target1");
    // From here on open names this node and hides the fixture's open().
    engine::Node* open = goalNode(dialog.get(), "TargetNodeBox", "Target2");
    ASSERT_NE(met, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(shown(met, "mark_done"));
    EXPECT_FALSE(shown(met, "lbl_count"));
    EXPECT_TRUE(shown(open, "lbl_count"));
    EXPECT_FALSE(shown(open, "mark_fail"));
    EXPECT_EQ(dynamic_cast<engine::Text*>(pro::Util::getChildByName(open, "lbl_count"))->getString(), "2");
    EXPECT_FALSE(goalNode(dialog.get(), "TargetNodeBox", "Target3")->isVisible());
}
