// The steps of a stored win, on the progress store itself: the pass once, the coins as they come,
// and the result raised at the end, with the three-star gold paid once whichever step reaches it.
#include "gameplay/WinRecorder.h"
#include "meta/GameData.h"

#include <gtest/gtest.h>

namespace {

struct WinCase {
    const char* name;
    int level;
    int starsAtWin;
    int starsAtEnd;
    int goldAtWin;
    int goldAtEnd;
};

// A player whose top level is 4, with the default 250 gold; each case wins with 5 bonus coins.
constexpr int kTop = 4;
constexpr int kCoins = 5;
const WinCase kCases[] = {
    {"first win, third star by the bonus", kTop, 2, 3, 250 + 20, 250 + 20 + kCoins + 2},
    {"first win, three stars at once", kTop, 3, 3, 250 + 20 + 2, 250 + 20 + 2 + kCoins},
    {"first win, one star then two", kTop, 1, 2, 250 + 20, 250 + 20 + kCoins},
    {"replay, three stars at once", 2, 3, 3, 250 + 2, 250 + 2 + kCoins},
};

TEST(WinRecorderTest, StoresThePassOnceTheCoinsAsTheyComeAndTheRaisedResult) {
    for (const WinCase& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        ASSERT_TRUE(store.open(":memory:"));
        store.setIntegerForKey("toplevel", kTop);
        delete GameData::getInstance();
        GameData& data = *GameData::getInstance();
        WinRecorder win;
        win.payCoins(kCoins);
        EXPECT_EQ(data.getTotalGold(), 250) << "no coins before a win";
        win.recordWin(c.level, 1000, c.starsAtWin);
        win.recordWin(c.level, 1000, c.starsAtWin);
        EXPECT_TRUE(win.isRecorded());
        EXPECT_EQ(win.isFirstWin(), c.level == kTop);
        EXPECT_EQ(data.topLevel, kTop + (c.level == kTop));
        EXPECT_EQ(store.getIntegerForKey("toplevel", 0), kTop + (c.level == kTop));
        EXPECT_EQ(data.getLevelMaxScore(c.level), 1000);
        EXPECT_EQ(data.getLevelStar(c.level), c.starsAtWin);
        EXPECT_EQ(data.getTotalGold(), c.goldAtWin) << "paid once";
        for (int i = 0; i < kCoins; ++i)
            win.payCoins(1);
        win.raiseResult(5000, c.starsAtEnd);
        EXPECT_EQ(data.getLevelMaxScore(c.level), 5000);
        EXPECT_EQ(data.getLevelStar(c.level), c.starsAtEnd);
        EXPECT_EQ(data.getTotalGold(), c.goldAtEnd);
        EXPECT_EQ(data.topLevel, kTop + (c.level == kTop)) << "the raise unlocks nothing";
        delete GameData::getInstance();
    }
}

} // namespace
