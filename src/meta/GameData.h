#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "level/Vocabulary.h"

// The player's progress: unlocked level, best scores and stars, gold, boosters, the daily-bonus
// streak, coin bonuses and the rating bookkeeping. Every change is written to the settings store
// at once (and flushed where losing it would cost the player), so the store is always the truth.
// A lazily created singleton; main thread only.
class GameData {
public:
    static constexpr int kMaxTopLevel = 2000;
    static constexpr int kCoinBonusCount = 500;
    static constexpr int kMaxSequenceDay = 8;
    static constexpr int kThreeStarGold = 2;
    static constexpr int kDaySeconds = 86400;

    static GameData* getInstance();
    // Whether the singleton exists (without making it).
    static bool hasInstance() { return _instance != nullptr; }
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // The clock for every "now" (seconds since the epoch); tests replace it. An empty function
    // restores the wall clock.
    static void setTimeSource(std::function<int64_t()> now);
    // Seconds since the epoch, from the time source.
    static int64_t now();
    // The local midnight that began today.
    static int64_t todayMidnight();

    engine::SettingsStore& store;
    // Highest unlocked level, 1-based.
    int topLevel = 1;
    int totalTime = 0;
    int64_t beforeTime = 0;
    int dailyDeltaTime = 0;
    // Position in the daily-bonus streak, 0..8.
    int sequenceDayCount = 0;
    bool dailyBonusDlgShowed = false;
    int dailyChallengeDeltaTime = 0;
    // Told the new balance whenever the gold changes here.
    std::function<void(int gold)> goldListener;
    // Stock per BoosterType; slot 0 is no booster and stays 0.
    int boosterCounts[kBoosterTypeCount] = {};
    std::function<void()> boosterListeners[kBoosterTypeCount];
    int bonusBoosterLineLevel = 0;
    int bonusBoosterBombLevel = 0;
    int bonusBoosterRubicLevel = 0;
    int bonusBoosterLine = 0;
    int bonusBoosterBomb = 0;
    int bonusBoosterRubic = 0;
    // Slot n-1 for coin bonus n.
    bool coinBonusTaken[kCoinBonusCount] = {};

    // A won level: unlocks the next one, keeps the best score and stars, pays the three-star bonus
    // and extraGold. One commit, so a process killed at any moment keeps all of it or none.
    void onLevelPass(int level, int score, int stars, int extraGold = 0);
    // A won level's result grown after the win (by its bonus phase): the best score and stars are
    // raised and gold is added, in one commit; nothing is unlocked and no bonus is paid by itself.
    void raiseLevelResult(int level, int score, int stars, int gold);
    void incTopLevel();
    // Locks every level but the first again; nothing else is reset.
    void clear();

    int getLevelMaxScore(int level);
    void setLevelMaxScore(int level, int score);
    // Stores score when it beats the stored best; returns the best.
    int setAndGetLevelMaxScore(int level, int score);
    int getLevelStar(int level);
    // The stars of levels first .. last in one read of the store; element i is level first + i.
    std::vector<int> getLevelStars(int first, int last);
    void setLevelStar(int level, int stars);

    int getTotalGold();
    void setTotalGold(int gold);
    int getTotalStar();
    void setTotalStar(int stars);

    void addBoosterCount(BoosterType type, int n);
    void decBoosterCount(BoosterType type);

    // Seconds since the epoch; by default one day before today's local midnight, so a player who
    // never collected sees the daily bonus as available.
    int64_t getLastDailyRewardTime();
    void setLastDailyRewardTime(int64_t time);
    void clearSequenceDay();
    // 0..8, wrapping from 8 to 0.
    void increaseSequenceDay();

    // Marks coin bonus n (1..500) as granted; other n are ignored.
    void onCoinBonus(int n);

    int getLastRateLevelId();
    void setRateLevelId(int level);
    // Whole days since the last rating request; 7 when there was none.
    int getLastRateAbsDays();
    // Records now as the moment of the last rating request.
    void setRateAbsDays();
    bool isRateClickOk();
    void clickRateOk();

    void setHeartCount(int n);

private:
    GameData();
    void load();
    void writeTopLevel(int level);
    void writeSequenceDay(int day);
    void writeBoosterCount(BoosterType type);
    void writeGold(int gold);

    static GameData* _instance;
};
