/*
 * Stores the win of one attempt in the progress store step by step: the pass comes first, and
 * raises and coins are ignored until it is recorded.
 */
#include "gameplay/WinRecorder.h"

#include "meta/GameData.h"

namespace {

constexpr int kMaxStars = 3;

} // namespace

void WinRecorder::recordWin(int level, int score, int stars) {
    if (_recorded) return;
    GameData* data = GameData::getInstance();
    // Read before the pass moves the top level on.
    _firstWin = level == data->topLevel;
    _recorded = true;
    _level = level;
    _stars = stars;
    data->onLevelPass(level, score, stars, _firstWin ? kFirstWinGold : 0);
}

void WinRecorder::raiseResult(int score, int stars) {
    if (!_recorded) return;
    // True only when the stored result was below three stars: 2 raised to 3 pays the gold, 3
    // raised to 3 pays nothing.
    const bool newThirdStar = stars >= kMaxStars && _stars < kMaxStars;
    GameData::getInstance()->raiseLevelResult(_level, score, stars,
                                              newThirdStar ? GameData::kThreeStarGold : 0);
    if (stars > _stars) _stars = stars;
}

void WinRecorder::payCoins(int coins) {
    if (!_recorded || coins <= 0) return;
    GameData* data = GameData::getInstance();
    data->setTotalGold(data->getTotalGold() + coins);
}
