/*
 * Plays the daily bonus through the real map: set the clock, open the map, tap the claim button,
 * then step frames until the coins have landed. The date comes from the fixture's clock and the
 * animations from stepped frames, so the two move independently. Most checks compare gold,
 * boosters and the day count in GameData with what the dialog shows.
 */
#include "MapFixture.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "meta/DailyBonusDialog.h"

namespace {

// Coins fly for 0.9 s of start delays plus 0.7 s.
constexpr int kCoinFrames = 110;

} // namespace

class DailyBonusTest : public MapFixture {
protected:
    // Opens the map on the given day at noon; the bonus opens by itself when due.
    DailyBonusDialog* openOn(int day, int hour = 12, int minute = 0) {
        // Ends the previous map first, so one test can open the map on several days. The traces
        // are cleared as well, so counts cover this opening only.
        director().reset();
        director().setTraceListener([this](const std::string& line) { traces.push_back(line); });
        traces.clear();
        clock = localTime(2026, 3, day, hour, minute, 0);
        openMap();
        // A dialog that exists but hangs in no scene counts as not opened, hence the check for a
        // parent.
        return DailyBonusDialog::_instance && DailyBonusDialog::_instance->getParent()
                   ? DailyBonusDialog::_instance
                   : nullptr;
    }
    int gold() { return GameData::getInstance()->getTotalGold(); }
    int boosters(int type) { return GameData::getInstance()->boosterCounts[type]; }
};

TEST_F(DailyBonusTest, NineDaysInARowPayTheScheduleAndTheTenthStartsAgain) {
    // Level 6 with nothing collected today is the lowest progress at which the map opens the bonus
    // unasked.
    progress(6, false);
    struct Day {
        int gold;
        int boosterType;
        int boosters;
    };
    // Each entry is gold, booster type, booster count. Type 0 means the day pays no booster, and
    // its count is not looked at.
    const Day days[] = {{50, 0, 0}, {0, 1, 1},   {100, 0, 0}, {0, 2, 1},   {200, 0, 0},
                        {0, 3, 2},  {300, 0, 0}, {0, 4, 2},   {500, 0, 0}, {50, 0, 0}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(testing::Message() << "day " << i + 1);
        DailyBonusDialog* dialog = openOn(1 + i);
        ASSERT_NE(dialog, nullptr);
        // The card that is due. On the tenth day i is 9, so next is 0 and none of the nine cards
        // may show as claimed.
        const int next = i % 9;
        for (int d = 0; d < 9; ++d)
            EXPECT_EQ(dialog->nodes[d]->claimed, d < next);
        EXPECT_GT(dialog->nodes[next]->getNumberOfRunningActions(), 0u); // the pulse
        EXPECT_TRUE(dialog->claimButton->isEnabled());
        const int goldBefore = gold();
        const int boosterBefore = days[i].boosterType ? boosters(days[i].boosterType) : 0;
        tap(dialog->claimButton);
        // Boosters come at once, gold when the last coin lands.
        if (days[i].boosterType) {
            EXPECT_EQ(boosters(days[i].boosterType), boosterBefore + days[i].boosters);
        }
        // The tap has already run 20 frames, too few for the last coin to land, so the gold must
        // still be unchanged.
        EXPECT_EQ(gold(), goldBefore);
        // 1.6 s of coins is 96 frames at 60 a second, so 110 leaves 14 to spare.
        step(kCoinFrames);
        EXPECT_EQ(gold(), goldBefore + days[i].gold);
        EXPECT_EQ(dynamic_cast<engine::TextBMFont*>(find("lbl_coin"))->getString(), std::to_string(gold()));
        // After the ninth day the card shows the new streak at once.
        EXPECT_EQ(dialog->nodes[next]->claimed, next < 8);
        EXPECT_FALSE(dialog->claimButton->isEnabled());
        // The count goes from 1 to 8 and returns to 0 with the ninth claim; the tenth makes it 1
        // again.
        EXPECT_EQ(GameData::getInstance()->sequenceDayCount, (i + 1) % 9);
        EXPECT_EQ(store().getIntegerForKey("LastDailyRewardTime"), int(GameData::todayMidnight()));
        EXPECT_FALSE(find("imgOk")->isVisible());
    }
    // Later the same day the map does not offer it again.
    EXPECT_EQ(openOn(10, 18), nullptr);
}

TEST_F(DailyBonusTest, AMissedDayStartsTheStreakAgain) {
    progress(6, false);
    for (int day : {2, 3}) {
        DailyBonusDialog* dialog = openOn(day);
        ASSERT_NE(dialog, nullptr);
        tap(dialog->claimButton);
        step(kCoinFrames);
    }
    EXPECT_EQ(GameData::getInstance()->sequenceDayCount, 2);
    // Opening the map is enough to reset the streak from 2 to 0, before anything is claimed. The
    // claim then pays the first day's 50 gold, not the third day's 100.
    DailyBonusDialog* dialog = openOn(5); // the 4th was missed
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GameData::getInstance()->sequenceDayCount, 0);
    EXPECT_FALSE(dialog->nodes[0]->claimed);
    const int before = gold();
    tap(dialog->claimButton);
    step(kCoinFrames);
    EXPECT_EQ(gold(), before + 50);
}

TEST_F(DailyBonusTest, CountdownRunsToMidnightAndTheButtonWakesJustAfter) {
    progress(6, false);
    // The test clock stands still while frames are stepped, so one minute before midnight the
    // label reads exactly 00:01:00 even after the coins have flown.
    DailyBonusDialog* dialog = openOn(10, 23, 59);
    ASSERT_NE(dialog, nullptr);
    // While the gift waits the dialog says so, with no countdown of zeros; once taken, the button
    // says so and the countdown runs.
    ASSERT_NE(dialog->nextLabel, nullptr);
    ASSERT_NE(dialog->claimTitle, nullptr);
    EXPECT_EQ(dialog->nextLabel->getString(), "Your gift is ready!");
    EXPECT_FALSE(dialog->timeLabel->isVisible());
    EXPECT_EQ(dialog->claimTitle->getString(), "Claim");
    tap(dialog->claimButton);
    step(kCoinFrames);
    EXPECT_EQ(dialog->claimTitle->getString(), "Collected");
    EXPECT_EQ(dialog->nextLabel->getString(), "Next gift in");
    EXPECT_TRUE(dialog->timeLabel->isVisible());
    EXPECT_EQ(dialog->timeLabel->getString(), "00:01:00");
    // At midnight itself the countdown shows zeros and the button stays off. It takes one more
    // second for the next gift to be offered.
    clock = localTime(2026, 3, 11, 0, 0, 0);
    step(1);
    EXPECT_EQ(dialog->timeLabel->getString(), "00:00:00");
    EXPECT_FALSE(dialog->claimButton->isEnabled());
    clock += 1;
    step(1);
    EXPECT_TRUE(dialog->claimButton->isEnabled());
    EXPECT_EQ(dialog->claimTitle->getString(), "Claim");
    EXPECT_FALSE(dialog->timeLabel->isVisible());
}

TEST_F(DailyBonusTest, ClosingBeforeTheCoinsLandStillPaysTheDay) {
    progress(6, false);
    DailyBonusDialog* dialog = openOn(10);
    ASSERT_NE(dialog, nullptr);
    const int before = gold();
    tap(dialog->claimButton);
    // The close comes 20 frames after the claim, with the coins still in the air.
    tap(dialog->closeButton);
    step(30);
    EXPECT_EQ(countTrace("dialog DailyBonusDialog closed"), 1);
    EXPECT_EQ(gold(), before + 50);
    // Runs past the time the coins would have landed, to show that the day is not paid a second
    // time.
    step(kCoinFrames);
    EXPECT_EQ(gold(), before + 50);
}

TEST_F(DailyBonusTest, DailyButtonOpensTheBonusWithItsSoundEvenWhenCollected) {
    // The bonus counts as collected on 10 March, the date the fixture's clock starts on, so the
    // map opens no dialog and the button is the only way in.
    progress(3);
    openOn(10);
    EXPECT_EQ(countTrace("shown"), 0);
    EXPECT_FALSE(find("imgOk")->isVisible());
    tap(find("_btn_daily"));
    step(30);
    EXPECT_EQ(countTrace("dialog DailyBonusDialog shown"), 1);
    EXPECT_EQ(played(33), 1);
    EXPECT_FALSE(DailyBonusDialog::_instance->claimButton->isEnabled());
}
