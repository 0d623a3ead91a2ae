/*
 * Checks player progress on both of its levels, the values held by the GameData object and those
 * kept in the settings store. Tests change values through the object or directly in the store,
 * then call restart(), which deletes the object and loads a new one, to see what was really saved.
 * A reference taken before restart() is dead afterwards, so later steps use its result or data().
 * Time comes from the fixture's now, which a test can move.
 */
#include "meta/GameDataFixture.h"

#include <ctime>
#include <string>
#include <vector>

TEST_F(GameDataTest, AFreshInstallationStartsWithTheDefaults) {
    GameData& d = data();
    EXPECT_EQ(d.topLevel, 1);
    EXPECT_EQ(d.getTotalGold(), 250);
    EXPECT_EQ(d.boosterCounts[0], 0);
    // Index 0 is the type None and starts empty; the four real boosters start with 2 each.
    for (int type = 1; type <= 4; ++type)
        EXPECT_EQ(d.boosterCounts[type], 2) << type;
    EXPECT_EQ(d.sequenceDayCount, 0);
    EXPECT_EQ(d.getLevelStar(1), 0);
    EXPECT_EQ(d.getLevelMaxScore(1), 0);
    EXPECT_EQ(d.getTotalStar(), 0);
    EXPECT_EQ(d.totalTime, 900);
    EXPECT_EQ(d.beforeTime, kNow);
    EXPECT_EQ(d.dailyDeltaTime, 86400);
    EXPECT_EQ(d.dailyChallengeDeltaTime, 86400);
    EXPECT_FALSE(d.dailyBonusDlgShowed);
    EXPECT_EQ(d.bonusBoosterLineLevel, 11);
    EXPECT_EQ(d.bonusBoosterBombLevel, 21);
    EXPECT_EQ(d.bonusBoosterRubicLevel, 41);
    EXPECT_EQ(d.bonusBoosterLine, 3);
    EXPECT_EQ(d.bonusBoosterBomb, 3);
    EXPECT_EQ(d.bonusBoosterRubic, 3);
    for (bool taken : d.coinBonusTaken)
        EXPECT_FALSE(taken);
    EXPECT_EQ(d.getLastRateLevelId(), 0);
    // With no rating time stored the answer is 7 days, not 0.
    EXPECT_EQ(d.getLastRateAbsDays(), 7);
    EXPECT_FALSE(d.isRateClickOk());
    // Reading defaults writes nothing.
    for (const char* key :
         {"toplevel", "TotalGold", "boosterHammer", "beforeTime", "CoinBonus1", "totalTime"})
        EXPECT_FALSE(store().hasKey(key)) << key;
}

TEST_F(GameDataTest, TheDailyRewardDefaultsToYesterdaysMidnight) {
    const int64_t last = data().getLastDailyRewardTime();
    const time_t stamp = time_t(last);
    std::tm local{};
    localtime_r(&stamp, &local);
    // Midnight is meant in local time, so the seconds since the start of the local day must be 0
    // in whatever time zone the test runs.
    EXPECT_EQ(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 0);
    // Yesterday's midnight is at least one full day back, but less than two.
    EXPECT_GT(last, kNow - 2 * 86400);
    EXPECT_LE(last, kNow - 86400);
    data().setLastDailyRewardTime(1700000000);
    EXPECT_EQ(restart().getLastDailyRewardTime(), 1700000000);
}

TEST_F(GameDataTest, StoredValuesOfEveryLoadedKeyReadBack) {
    struct Stored {
        const char* key;
        int value;
    };
    // The rows must stay in the order of the loaded array below, as the two are compared by index.
    // The values differ from the defaults, so a key that was not read shows up.
    const Stored stored[] = {
        {"toplevel", 37},
        {"totalTime", 120},
        {"beforeTime", 1600000000},
        {"dailyDeltaTime", 5},
        {"sequenceDayCount", 4},
        {"dailyChallengeDeltaTime", 6},
        {"boosterHammer", 9},
        {"boosterHV", 8},
        {"boosterBomb", 7},
        {"boosterRubic", 0},
        {"bonusBoosterLineLevel", 1},
        {"bonusBoosterBombLevel", 2},
        {"bonusBoosterRubicLevel", 3},
        {"bonusBoosterLine", 4},
        {"bonusBoosterBomb", 5},
        {"bonusBoosterRubic", 6},
    };
    for (const Stored& s : stored)
        store().setIntegerForKey(s.key, s.value);
    store().setBoolForKey("dailyBonusDlgShowed", true);
    store().setBoolForKey("CoinBonus1", true);
    store().setBoolForKey("CoinBonus500", true);
    store().flush();

    GameData& d = restart();
    const int loaded[] = {d.topLevel,
                          d.totalTime,
                          int(d.beforeTime),
                          d.dailyDeltaTime,
                          d.sequenceDayCount,
                          d.dailyChallengeDeltaTime,
                          d.boosterCounts[1],
                          d.boosterCounts[2],
                          d.boosterCounts[3],
                          d.boosterCounts[4],
                          d.bonusBoosterLineLevel,
                          d.bonusBoosterBombLevel,
                          d.bonusBoosterRubicLevel,
                          d.bonusBoosterLine,
                          d.bonusBoosterBomb,
                          d.bonusBoosterRubic};
    for (size_t i = 0; i < std::size(stored); ++i)
        EXPECT_EQ(loaded[i], stored[i].value) << stored[i].key;
    EXPECT_TRUE(d.dailyBonusDlgShowed);
    // Bonus n is kept at index n - 1: key 1 lands in slot 0 and key 500 in slot 499. Slot 1 shows
    // that the neighbours stay untouched.
    EXPECT_TRUE(d.coinBonusTaken[0]);
    EXPECT_FALSE(d.coinBonusTaken[1]);
    EXPECT_TRUE(d.coinBonusTaken[499]);
}

TEST_F(GameDataTest, WinningALevel) {
    struct Step {
        const char* what;
        int level, score, stars;
        int topLevel, bestScore, bestStars, gold;
    };
    // The rows run on one object and build on each other. Score and stars keep their best
    // separately: in the third row 900 beats 800 while 1 star does not beat 2. In the last row
    // five stars are stored as three but pay no gold, so the total stays at 254.
    const Step steps[] = {
        {"win the top level", 1, 800, 2, 2, 800, 2, 250},
        {"three stars pay 2 gold", 2, 1500, 3, 3, 1500, 3, 252},
        {"an older level unlocks nothing", 1, 900, 1, 3, 900, 2, 252},
        {"a lower score keeps the best", 1, 100, 2, 3, 900, 2, 252},
        {"a three-star replay pays again", 2, 1000, 3, 3, 1500, 3, 254},
        {"five stars are stored as three", 3, 50, 5, 4, 50, 3, 254},
    };
    GameData& d = data();
    std::vector<int> told;
    d.goldListener = [&](int gold) { told.push_back(gold); };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        d.onLevelPass(s.level, s.score, s.stars);
        EXPECT_EQ(d.topLevel, s.topLevel);
        EXPECT_EQ(d.getLevelMaxScore(s.level), s.bestScore);
        EXPECT_EQ(d.getLevelStar(s.level), s.bestStars);
        EXPECT_EQ(d.getTotalGold(), s.gold);
    }
    // The gold listener hears only of the two wins that paid, not of each win.
    EXPECT_EQ(told, (std::vector<int>{252, 254}));
    EXPECT_EQ(restart().topLevel, 4);
}

TEST_F(GameDataTest, TheTopLevelStopsAt2000) {
    GameData& d = data();
    // Starting one below the limit, the first call reaches 2000, and neither another call nor a
    // win on level 2000 gets past it.
    d.topLevel = 1999;
    d.incTopLevel();
    EXPECT_EQ(d.topLevel, 2000);
    d.incTopLevel();
    EXPECT_EQ(d.topLevel, 2000);
    d.onLevelPass(2000, 10, 1);
    EXPECT_EQ(d.topLevel, 2000);
    EXPECT_EQ(restart().topLevel, 2000);

    // restart() has deleted the object behind d, so everything from here on goes through data().
    data().setLevelMaxScore(7, 99);
    data().clear();
    EXPECT_EQ(data().topLevel, 1);
    EXPECT_EQ(restart().topLevel, 1);
    EXPECT_EQ(data().getLevelMaxScore(7), 99); // clear resets the top level only
}

TEST_F(GameDataTest, ScoresAndStars) {
    GameData& d = data();
    EXPECT_EQ(d.setAndGetLevelMaxScore(3, 500), 500);
    // The call returns the best score after the update, so 400 against a stored 500 gives 500
    // back.
    EXPECT_EQ(d.setAndGetLevelMaxScore(3, 400), 500);
    EXPECT_EQ(d.setAndGetLevelMaxScore(3, 500), 500);
    d.setLevelMaxScore(3, 10); // unconditional
    EXPECT_EQ(d.getLevelMaxScore(3), 10);
    // Star counts are clamped to 0 to 3: -1 becomes 0 and 7 becomes 3.
    const std::pair<int, int> stars[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {7, 3}};
    for (const auto& [given, stored] : stars) {
        d.setLevelStar(9, given);
        EXPECT_EQ(d.getLevelStar(9), stored) << given;
    }
    d.setTotalStar(17);
    EXPECT_EQ(restart().getTotalStar(), 17);
}

TEST_F(GameDataTest, GoldAndBoostersTellTheirListeners) {
    GameData& d = data();
    int gold = 0;
    d.goldListener = [&](int g) { gold = g; };
    d.setTotalGold(40);
    EXPECT_EQ(gold, 40);
    d.goldListener = nullptr;
    // Without a listener the new total is still stored, as the 41 after the restart shows; the
    // last value told stays 40.
    d.setTotalGold(41);
    EXPECT_EQ(gold, 40);

    int bombTold = 0;
    d.boosterListeners[int(BoosterType::Bomb)] = [&] { ++bombTold; };
    d.addBoosterCount(BoosterType::Bomb, 3);
    d.decBoosterCount(BoosterType::Bomb);
    d.decBoosterCount(BoosterType::Breaker); // no listener registered
    d.addBoosterCount(BoosterType::None, 4); // memory only
    // Adding three bombs at once tells the listener once, and using one tells it again.
    EXPECT_EQ(bombTold, 2);
    // 2 at the start, plus 3, less 1 leaves 4.
    EXPECT_EQ(d.boosterCounts[int(BoosterType::Bomb)], 4);
    EXPECT_EQ(d.boosterCounts[int(BoosterType::Breaker)], 1);
    EXPECT_EQ(d.boosterCounts[0], 4);
    EXPECT_FALSE(store().hasKey(""));

    GameData& again = restart();
    EXPECT_EQ(again.getTotalGold(), 41);
    EXPECT_EQ(again.boosterCounts[int(BoosterType::Bomb)], 4);
    EXPECT_EQ(again.boosterCounts[int(BoosterType::Breaker)], 1);
    // The 4 added to None never reached the store, so a new object starts it at 0 again.
    EXPECT_EQ(again.boosterCounts[0], 0);
}

TEST_F(GameDataTest, TheDailyStreakWrapsFrom8To0) {
    GameData& d = data();
    // The streak has nine values, 0 to 8: the ninth call returns to 0 and the tenth starts over at
    // 1.
    const int after[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
    for (int expected : after) {
        d.increaseSequenceDay();
        EXPECT_EQ(d.sequenceDayCount, expected);
    }
    EXPECT_EQ(restart().sequenceDayCount, 1);
    data().clearSequenceDay();
    EXPECT_EQ(restart().sequenceDayCount, 0);
}

TEST_F(GameDataTest, CoinBonusesOutsideOneTo500AreIgnored) {
    GameData& d = data();
    for (int n : {0, 501, -3})
        d.onCoinBonus(n);
    EXPECT_FALSE(store().hasKey("CoinBonus0"));
    EXPECT_FALSE(store().hasKey("CoinBonus501"));
    d.onCoinBonus(500);
    d.onCoinBonus(1);
    EXPECT_TRUE(d.coinBonusTaken[499]);
    EXPECT_TRUE(store().getBoolForKey("CoinBonus500"));
    GameData& again = restart();
    EXPECT_TRUE(again.coinBonusTaken[0]);
    EXPECT_TRUE(again.coinBonusTaken[499]);
    // Exactly two slots are set, so none of the ignored numbers marked another bonus by accident.
    EXPECT_EQ(std::count(std::begin(again.coinBonusTaken), std::end(again.coinBonusTaken), true), 2);
}

TEST_F(GameDataTest, RatingBookkeeping) {
    GameData& d = data();
    d.setRateAbsDays();
    const std::vector<uint8_t> bytes = store().getDataForKey("time_rate");
    ASSERT_EQ(bytes.size(), 8u);
    // The time is stored as eight bytes with the lowest first, whatever the machine's own byte
    // order. For kNow the first byte is 251, the remainder of 1766448123 divided by 256.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[i], uint8_t(uint64_t(kNow) >> (8 * i))) << "byte " << i;

    // Days are whole periods of 86400 seconds, rounded down: one second less still counts as 0.
    const std::pair<int64_t, int> days[] = {
        {0, 0}, {86399, 0}, {86400, 1}, {2 * 86400 - 1, 1}, {2 * 86400, 2}};
    for (const auto& [later, expected] : days) {
        now = kNow + later;
        EXPECT_EQ(d.getLastRateAbsDays(), expected) << later;
    }
    const uint8_t shortValue[] = {1, 2, 3};
    store().setDataForKey("time_rate", shortValue, sizeof shortValue);
    // Three bytes cannot hold the time, so the value is treated as if none were stored and the
    // answer is 7 again.
    EXPECT_EQ(d.getLastRateAbsDays(), 7);

    d.setRateLevelId(12);
    EXPECT_EQ(d.getLastRateLevelId(), 12);
    d.clickRateOk();
    EXPECT_TRUE(d.isRateClickOk());
}

TEST_F(GameDataTest, HeartCountIsNeverNegative) {
    data().setHeartCount(-5);
    // The fallback of -1 would show up if nothing had been written, so 0 proves that the negative
    // count was stored as zero.
    EXPECT_EQ(store().getIntegerForKey("heartCount", -1), 0);
    data().setHeartCount(7);
    EXPECT_EQ(store().getIntegerForKey("heartCount", -1), 7);
}
