/*
 * Holds the player's progress in two ways: fields such as the top level, booster stock and streak
 * are loaded once by the constructor and then changed together with their keys, while scores,
 * stars and gold are read from the settings store on each request. A won level goes through
 * onLevelPass into raiseLevelResult, which gathers the writes and flushes them once. Gold and
 * booster changes call their listener after the flush, so a listener sees the stored state. The
 * current time comes from now(), which a replaceable source can override.
 */
#include "meta/GameData.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kDaysWithoutRating = 7;
constexpr int kMaxStars = 3;

const char* const kTopLevelKey = "toplevel";
const char* const kGoldKey = "TotalGold";
const char* const kSequenceDayKey = "sequenceDayCount";
const char* const kTimeRateKey = "time_rate";
constexpr int kDefaultGold = 250;
constexpr int kDefaultBoosterCount = 2;

// Indexed by BoosterType; slot 0 is no booster and has no key.
const char* const kBoosterKeys[kBoosterTypeCount] = {"", "boosterHammer", "boosterHV", "boosterBomb",
                                                     "boosterRubic"};

// The function-local static is built on first use, so a source can be set before the singleton
// exists, in time for the clock reading in load(). It is returned by reference because
// setTimeSource assigns through it.
std::function<int64_t()>& timeSource() {
    static std::function<int64_t()> source;
    return source;
}

std::string levelKey(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

bool isBooster(BoosterType type) {
    return type >= BoosterType::Breaker && type <= BoosterType::Rainbow;
}

int clampStars(int stars) {
    return std::clamp(stars, 0, kMaxStars);
}

// The rating moment is kept as the 8 bytes of a 64-bit count of seconds, least significant first.
std::vector<uint8_t> encodeTime(int64_t seconds) {
    std::vector<uint8_t> bytes(8);
    // Byte i takes bits 8*i to 8*i+7: 258 seconds becomes 2, 1 and six zeros, which decodeTime
    // joins again as 2 + 1 * 256. Shifting as unsigned keeps the sign bit out of the arithmetic.
    for (int i = 0; i < 8; ++i)
        bytes[i] = uint8_t(uint64_t(seconds) >> (8 * i));
    return bytes;
}

// Needs at least 8 bytes, as it indexes without a check; getLastRateAbsDays tests the size first.
int64_t decodeTime(const std::vector<uint8_t>& bytes) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= uint64_t(bytes[i]) << (8 * i);
    return int64_t(value);
}

} // namespace

GameData* GameData::_instance = nullptr;

GameData* GameData::getInstance() {
    // The pointer is set only once the constructor has returned, so nothing that load() calls may
    // use getInstance(): it would start building a second object.
    if (!_instance) _instance = new GameData();
    return _instance;
}

GameData::GameData() : store(engine::SettingsStore::getInstance()) {
    load();
}

GameData::~GameData() {
    // Clearing the pointer lets the next getInstance() build a new object that loads its fields
    // from the store again.
    if (_instance == this) _instance = nullptr;
}

void GameData::setTimeSource(std::function<int64_t()> source) {
    timeSource() = std::move(source);
}

int64_t GameData::now() {
    return timeSource() ? timeSource()() : int64_t(std::time(nullptr));
}

void GameData::load() {
    topLevel = store.getIntegerForKey(kTopLevelKey, 1);
    totalTime = store.getIntegerForKey("totalTime", 900);
    // The fallback is the moment of loading and is not written back, so while the key is absent
    // each new load starts from its own time.
    beforeTime = store.getIntegerForKey("beforeTime", int(now()));
    dailyDeltaTime = store.getIntegerForKey("dailyDeltaTime", int(kSecondsPerDay));
    sequenceDayCount = store.getIntegerForKey(kSequenceDayKey, 0);
    dailyBonusDlgShowed = store.getBoolForKey("dailyBonusDlgShowed", false);
    dailyChallengeDeltaTime = store.getIntegerForKey("dailyChallengeDeltaTime", int(kSecondsPerDay));
    // Starts at 1 because slot 0 has no key.
    for (int type = 1; type < kBoosterTypeCount; ++type)
        boosterCounts[type] = store.getIntegerForKey(kBoosterKeys[type], kDefaultBoosterCount);
    bonusBoosterLineLevel = store.getIntegerForKey("bonusBoosterLineLevel", 11);
    bonusBoosterBombLevel = store.getIntegerForKey("bonusBoosterBombLevel", 21);
    bonusBoosterRubicLevel = store.getIntegerForKey("bonusBoosterRubicLevel", 41);
    bonusBoosterLine = store.getIntegerForKey("bonusBoosterLine", 3);
    bonusBoosterBomb = store.getIntegerForKey("bonusBoosterBomb", 3);
    bonusBoosterRubic = store.getIntegerForKey("bonusBoosterRubic", 3);
    for (int n = 1; n <= kCoinBonusCount; ++n)
        coinBonusTaken[n - 1] = store.getBoolForKey(levelKey("CoinBonus", n), false);
}

void GameData::writeTopLevel(int level) {
    topLevel = level;
    store.setIntegerForKey(kTopLevelKey, topLevel);
    store.flush();
}

void GameData::onLevelPass(int level, int score, int stars, int extraGold) {
    // Only a win on the highest unlocked level moves the frontier: with topLevel 10, replaying
    // level 4 unlocks nothing, and winning level 2000 leaves it at 2000. The write is left
    // unflushed for raiseLevelResult to commit with the rest.
    if (level == topLevel) {
        topLevel = std::min(level + 1, kMaxTopLevel);
        store.setIntegerForKey(kTopLevelKey, topLevel);
    }
    // Three stars with extraGold 5 pay 2 + 5 = 7. Replays are paid as well, since the sum doesn't
    // depend on the unlock above.
    raiseLevelResult(level, score, stars, (stars == kMaxStars ? kThreeStarGold : 0) + extraGold);
}

void GameData::raiseLevelResult(int level, int score, int stars, int gold) {
    // Written unflushed, then committed together.
    setAndGetLevelMaxScore(level, score);
    if (getLevelStar(level) < stars) setLevelStar(level, stars);
    // Computed once, so the listener is told exactly the balance that was stored. With gold 0 the
    // key stays untouched and the listener silent.
    const int total = getTotalGold() + gold;
    if (gold != 0) store.setIntegerForKey(kGoldKey, total);
    store.flush();
    if (gold != 0 && goldListener) goldListener(total);
}

void GameData::incTopLevel() {
    writeTopLevel(std::min(topLevel + 1, kMaxTopLevel));
}

void GameData::clear() {
    writeTopLevel(1);
}

int GameData::getLevelMaxScore(int level) {
    return store.getIntegerForKey(levelKey("score", level), 0);
}

void GameData::setLevelMaxScore(int level, int score) {
    store.setIntegerForKey(levelKey("score", level), score);
    store.flush();
}

// Doesn't flush, unlike setLevelMaxScore: raiseLevelResult relies on that to keep the score in one
// commit with stars and gold. An equal score writes nothing.
int GameData::setAndGetLevelMaxScore(int level, int score) {
    const int best = getLevelMaxScore(level);
    if (best >= score) return best;
    store.setIntegerForKey(levelKey("score", level), score);
    return score;
}

int GameData::getLevelStar(int level) {
    return store.getIntegerForKey(levelKey("star", level), 0);
}

std::vector<int> GameData::getLevelStars(int first, int last) {
    return store.getIntegersForNumberedKeys("star", first, last, 0);
}

void GameData::setLevelStar(int level, int stars) {
    // Replaces the stored value even with a lower one; keeping the best is up to the caller, as
    // raiseLevelResult does. Values outside 0..3 are clamped, so 5 is stored as 3.
    store.setIntegerForKey(levelKey("star", level), clampStars(stars));
}

int GameData::getTotalGold() {
    return store.getIntegerForKey(kGoldKey, kDefaultGold);
}

void GameData::setTotalGold(int gold) {
    store.setIntegerForKey(kGoldKey, gold);
    store.flush();
    if (goldListener) goldListener(gold);
}

int GameData::getTotalStar() {
    return store.getIntegerForKey("TotalStar", 0);
}

void GameData::setTotalStar(int stars) {
    store.setIntegerForKey("TotalStar", stars);
    store.flush();
}

void GameData::addBoosterCount(BoosterType type, int n) {
    const int slot = int(type);
    if (slot < 0 || slot >= kBoosterTypeCount) return; // no slot to change
    boosterCounts[slot] += n;
    if (!isBooster(type)) return;
    store.setIntegerForKey(kBoosterKeys[slot], boosterCounts[slot]);
    store.flush();
    if (boosterListeners[slot]) boosterListeners[slot]();
}

void GameData::decBoosterCount(BoosterType type) {
    addBoosterCount(type, -1);
}

int64_t GameData::todayMidnight() {
    const time_t current = time_t(now());
    std::tm local{};
    localtime_r(&current, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // The copied flag describes the current moment, not midnight. On a day when the clocks change
    // the two can differ, so -1 makes mktime work out daylight saving for midnight itself.
    local.tm_isdst = -1;
    return int64_t(std::mktime(&local));
}

int64_t GameData::getLastDailyRewardTime() {
    return store.getIntegerForKey("LastDailyRewardTime", int(todayMidnight() - kSecondsPerDay));
}

void GameData::setLastDailyRewardTime(int64_t time) {
    store.setIntegerForKey("LastDailyRewardTime", int(time));
    store.flush();
}

void GameData::writeSequenceDay(int day) {
    sequenceDayCount = day;
    store.setIntegerForKey(kSequenceDayKey, sequenceDayCount);
    store.flush();
}

void GameData::clearSequenceDay() {
    writeSequenceDay(0);
}

void GameData::increaseSequenceDay() {
    // Day 7 goes to 8 and day 8 back to 0, a cycle of nine values.
    writeSequenceDay(sequenceDayCount > kMaxSequenceDay - 1 ? 0 : sequenceDayCount + 1);
}

void GameData::onCoinBonus(int n) {
    // Guards the array as well as the key, since n - 1 is used as an index.
    if (n < 1 || n > kCoinBonusCount) return;
    coinBonusTaken[n - 1] = true;
    store.setBoolForKey(levelKey("CoinBonus", n), true);
    store.flush();
}

int GameData::getLastRateLevelId() {
    return store.getIntegerForKey("lastratelevelid", 0);
}

void GameData::setRateLevelId(int level) {
    store.setIntegerForKey("lastratelevelid", level);
}

int GameData::getLastRateAbsDays() {
    const std::vector<uint8_t> stored = store.getDataForKey(kTimeRateKey);
    // Anything but the 8-byte form is no usable moment: treat it like a request never made.
    if (stored.size() != 8) return kDaysWithoutRating;
    // The division drops the unfinished day: 604799 seconds, one short of a week, count as 6 days
    // and 604800 as 7.
    return int((now() - decodeTime(stored)) / kSecondsPerDay);
}

void GameData::setRateAbsDays() {
    const std::vector<uint8_t> bytes = encodeTime(now());
    store.setDataForKey(kTimeRateKey, bytes.data(), bytes.size());
}

bool GameData::isRateClickOk() {
    return store.getBoolForKey("rateok", false);
}

void GameData::clickRateOk() {
    store.setBoolForKey("rateok", true);
}

void GameData::setHeartCount(int n) {
    // A negative count is stored as 0.
    store.setIntegerForKey("heartCount", std::max(n, 0));
    store.flush();
}
