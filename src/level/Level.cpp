/*
 * Runs the state of one attempt at a level: loading text fills the parsed info, and reset derives
 * moves, goals and pending drops from it, so an attempt can restart without reading the file.
 * Changes to moves, score, goals and coins go through methods that update the field first and then
 * tell the matching listener. Candies for the starting board and for the spawners share one colour
 * draw, and pendingDrops and dropAllowance tie the drops of both together.
 */
#include "level/Level.h"

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "level/LevelChecker.h"
#include "pro/RulesRandom.h"

bool Level::init(int number, const rapidjson::Value&) {
    const std::string path = "level/" + std::to_string(number) + ".txt";
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    if (!initWithText(number, text, path)) return false;
    // A shipped level that reads but cannot be played is refused the way the level tool refuses it.
    const std::vector<std::string> faults = LevelChecker::checkText(text);
    for (const std::string& fault : faults)
        engine::log("level file \"%s\" rejected: %s", path.c_str(), fault.c_str());
    // A level refused here has already been loaded and reset, so only the returned value tells the
    // caller.
    return faults.empty();
}

bool Level::initWithText(int number, const std::string& text, const std::string& source) {
    index = number;
    std::string error;
    if (text.empty()) {
        error = "the file is missing or empty";
    } else if (info.initWithString(text, error)) {
        reset();
        return true;
    }
    engine::log("level file \"%s\" rejected: %s", source.c_str(), error.c_str());
    return false;
}

void Level::appendDrops(int level, int count) {
    pendingDrops.setSize(pendingDrops.count + count);
    for (int i = 0; i < count; ++i)
        pendingDrops.add({CandyType::Drop, CandyColor::None, level});
}

void Level::reset() {
    forcedSuccess = false;
    forcedFailure = false;
    remainingMoves = info.moveCount;
    score = 0;
    for (int i = 0; i < usedTargetCount(); ++i)
        targets[i] = {info.targets[i].id, info.targets[i].count};
    bonusGold = 0;
    bonusTime = false;
    targetListener = nullptr;
    scoreListener = nullptr;
    movesListener = nullptr;
    bonusGoldListener = nullptr;
    dropAllowance = 1;
    // Emptied before the refill below, or drops left from the last attempt would be fed in on top
    // of the new ones.
    pendingDrops.clear();
    for (int i = 0; i < usedTargetCount(); ++i) {
        if (info.targets[i].id == TargetId::Drop1) appendDrops(1, info.targets[i].count);
        if (info.targets[i].id == TargetId::Drop2) appendDrops(2, info.targets[i].count);
    }
    continueCount = 0;
}

bool Level::isSuccess() const {
    if (forcedSuccess) return true;
    // With no used goals the loop finds nothing unmet and the level counts as won.
    for (int i = 0; i < usedTargetCount(); ++i)
        if (targets[i].remaining > 0) return false;
    return true;
}

int Level::getStar() const {
    for (int stars = LevelInfo::kStarCount; stars > 0; --stars)
        if (score >= info.starScores[stars - 1]) return stars;
    return 0;
}

void Level::addScore(int points) {
    score += points;
    if (scoreListener) scoreListener(score);
}

void Level::addBonusGold(int n) {
    bonusGold += n;
    // Passes the gain, not the total as the score listener gets.
    if (bonusGoldListener) bonusGoldListener(n);
}

void Level::onNewTurn() {
    if (info.moveLimited && remainingMoves > 0) takeMoves(1);
}

void Level::onTick() {
    if (!info.moveLimited && remainingMoves > 0) takeMoves(1);
}

int Level::takeMoves(int n) {
    // Clamped at both ends: asking for 5 with 3 left takes 3, and a negative n takes 0. The
    // listener is told even when nothing is taken.
    const int taken = std::max(0, std::min(n, remainingMoves));
    remainingMoves -= taken;
    if (movesListener) movesListener(remainingMoves);
    return taken;
}

int Level::decRemainMove(int n) {
    return takeMoves(n);
}

int Level::decRemainTime(int n) {
    return takeMoves(n);
}

void Level::incRemainMove(int n) {
    if (n <= 0) return;
    remainingMoves += n;
    if (movesListener) movesListener(remainingMoves);
}

int Level::getAcceptableTarget(const CandyKind& kind, bool) const {
    for (int i = 0; i < usedTargetCount(); ++i)
        if (targets[i].remaining > 0 && targets[i].isAcceptable(kind)) return i;
    return -1;
}

void Level::onCandyAcquired(const CandyKind& kind) {
    const int i = getAcceptableTarget(kind);
    if (i < 0) return;
    targets[i].accept(kind);
    // Each drop counted for a goal lets the spawners feed in one more.
    if (kind.type == CandyType::Drop) ++dropAllowance;
    if (targetListener) targetListener(i, targets[i].remaining);
}

void Level::addTarget(CandyKind kind, int n) {
    const int i = getAcceptableTarget(kind);
    if (i < 0) return;
    targets[i].add(kind, n);
    if (targetListener) targetListener(i, targets[i].remaining);
}

CandyKind Level::getInitCandyKind(pro::RulesRandom& random, const BoardInfo& board, pro::IntVec2 pos,
                                  CandyColor avoidA, CandyColor avoidB) {
    const InitCandyInfo& init = board.initCandies[pos.row][pos.col];
    CandyKind kind{LevelInfo::getCandyType(init.candyId), CandyColor(init.color), init.level};
    // Only a colour the file left open is drawn; a written colour stays even if it makes a match.
    if (kind.color == CandyColor::None && isColorableCandyType(kind.type))
        kind.color = getRandomColor(random, avoidA, avoidB);
    if (kind.type == CandyType::Drop) {
        // This drop is already on the board, so it leaves the list the spawners draw from. The
        // comparison includes colour and level, and the listed drops carry no colour.
        pendingDrops.remove(kind);
        // A drop on the starting board holds the spawners back until a drop is collected.
        dropAllowance = 0;
    }
    return kind;
}

// One weighted draw among the colours that avoid both neighbours: the same odds as drawing again
// until one does, without unbounded redraws when the allowed colours weigh little. A level with one
// or two colours cannot always avoid both: the left neighbour, then the one above, is given up.
CandyColor Level::getRandomColor(pro::RulesRandom& random, CandyColor avoidA, CandyColor avoidB) const {
    CandyColor colors[LevelInfo::kMaxColors];
    int weights[LevelInfo::kMaxColors];
    int count = collectColors(avoidA, avoidB, colors, weights);
    // With two colours that are both avoided, the first pass finds 0; dropping avoidB then leaves
    // the one that avoidA does not exclude.
    if (count == 0) count = collectColors(avoidA, CandyColor::None, colors, weights);
    if (count == 0) count = collectColors(CandyColor::None, CandyColor::None, colors, weights);
    return count ? colors[random.random(count, weights)] : CandyColor::None;
}

int Level::collectColors(CandyColor avoidA, CandyColor avoidB, CandyColor* colors, int* weights) const {
    int count = 0;
    for (int i = 0; i < info.colorCount; ++i) {
        if (info.colors[i] == avoidA || info.colors[i] == avoidB) continue;
        colors[count] = info.colors[i];
        weights[count++] = info.colorWeights[i];
    }
    return count;
}

CandyKind Level::generateNewCandy(pro::RulesRandom& random, bool noDrop, CandyColor avoidA,
                                  CandyColor avoidB) {
    // The draw is last in the condition, so no random number is used up when a drop is impossible.
    // When one is possible, one result in three feeds it in.
    if (!noDrop && dropAllowance > 0 && pendingDrops.count > 0 && random.random(3) == 1) {
        const int i = random.random(pendingDrops.count);
        const CandyKind drop = pendingDrops.get(i);
        pendingDrops.removeAt(i);
        --dropAllowance;
        return drop;
    }
    if (info.colorCount == 0) return {};
    // Bonus time draws from all candy colours with equal odds, ignoring the level's weights and
    // the neighbours; the upper bound is one past the last colour.
    if (bonusTime) return {CandyType::Color, CandyColor(random.random(1, kCandyColorCount + 1)), 0};
    return {CandyType::Color, getRandomColor(random, avoidA, avoidB), 0};
}
