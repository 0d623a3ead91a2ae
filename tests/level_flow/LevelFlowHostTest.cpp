// The rewarded-video continue against the recording Java host, which has a video ready.
#include "FlowFixture.h"

#include "bridge/GGBridge.h"
#include "bridge/RecordingHost.h"
#include "gameplay/OutOfMoveDialog.h"
#include "level/LevelManager.h"

namespace {

// Half a minute at 60 frames a second. It is only an upper limit, as stepUntil returns as soon as
// the line appears.
constexpr int kPlayFrames = 1800;

} // namespace

using LevelFlowHostTest = WithRecordingHost<FlowFixture>;

TEST_F(LevelFlowHostTest, TheFirstOfferOfAnAttemptTakesAVideoForFiveMovesTheNextDoesNot) {
    // Less than the 250 a gold continue costs, so the five moves can only come from the video.
    store().setIntegerForKey("TotalGold", 100);
    // One move against 99 candies: a single drag uses up the attempt and brings the offer.
    ASSERT_NE(playLevelOne(1, 99), nullptr);
    ASSERT_TRUE(dragAMove());
    ASSERT_TRUE(stepUntil("dialog OutOfMoveDialog shown", kPlayFrames));
    step(20);
    OutOfMoveDialog* offer = OutOfMoveDialog::_instance;
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->videoButton->isVisible());
    // Reads away what was recorded so far, so that the next read holds only the call made by the
    // tap.
    calls();
    tap(offer->videoButton);
    EXPECT_EQ(calls(), "showRewardVideoAds(null,2)");
    EXPECT_EQ(OutOfMoveDialog::_instance, offer) << "open while the video plays";
    // The host reports the video watched to end.
    GGBridge::onRewardedVideo(GGBridge::kRewardVideoMove5);
    step(30);
    EXPECT_EQ(countTrace("dialog OutOfMoveDialog closed"), 1);
    EXPECT_EQ(game()->level->remainingMoves, 5);
    EXPECT_EQ(GameData::getInstance()->getTotalGold(), 100);

    // Plays the five granted moves. The traces are not cleared, so the second offer shows as a
    // count of 2.
    for (int tries = 0; tries < 10 && countTrace("dialog OutOfMoveDialog shown") < 2; ++tries) {
        ASSERT_TRUE(dragAMove());
        step(90);
    }
    ASSERT_TRUE(stepUntil("dialog OutOfMoveDialog shown", kPlayFrames, 2));
    step(20);
    ASSERT_NE(OutOfMoveDialog::_instance, nullptr);
    EXPECT_FALSE(OutOfMoveDialog::_instance->videoButton->isVisible());
}
