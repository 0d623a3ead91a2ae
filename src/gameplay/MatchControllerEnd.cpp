// The end of a level: the win or the loss, the celebration and the bonus phase that turns the moves
// left into striped candies and fires every special for points (and coins on a first win).
#include <algorithm>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "gameplay/IMatchHost.h"
#include "gameplay/IMatchView.h"
#include "gameplay/MatchController.h"
#include "gameplay/WinRecorder.h"
#include "level/Level.h"
#include "meta/GameData.h"
#include "pro/RulesRandom.h"
#include "pro/SoundManager.h"

namespace {

constexpr int kBonusTimeSound = 30; // "music/Pop-BonusTime.mp3"
constexpr int kMaxBonusConversions = 90;
constexpr int kMaxBonusFired = 50;
constexpr float kBonusStepDelay[2] = {0.3f, 0.4f};
constexpr float kConversionSpacing = 0.1f;
// The board stays busy this long after the last conversion has started.
constexpr float kConversionHold = 0.6f;
constexpr float kFiringSpacing = 0.05f;
constexpr float kFlightTime = 0.6f;
constexpr int kConversionScore = 1200;
constexpr int kBonusHitScore = 1500;
constexpr int kFiredScore = 600;
// Ticks a timed level gives up for one conversion.
constexpr int kTicksPerConversion = 5;
constexpr const char* kCelebration = "effect/efx_win_celebration.csb";

bool isSpecial(CandyType type) {
    return type == CandyType::Horizontal || type == CandyType::Vertical || type == CandyType::Bomb ||
           type == CandyType::Rainbow;
}

// Takes a random candidate out of the list.
CandySprite* takeRandom(pro::List<CandySprite*>& candidates, pro::RulesRandom& random) {
    const int i = random.random(candidates.count);
    CandySprite* candy = candidates[i];
    candidates.removeAt(i);
    return candy;
}

} // namespace

bool MatchController::checkGameEnd() {
    Board* board = currentBoard;
    if (board->busyCount != 0 || !board->checkQuiet() || board->sweepCount > 0) return false;
    if (level->isSuccess()) {
        // A winning move is counted now: no new turn will start for it. Ask whether a move was
        // made, not whether it scored: two specials swapped make no run and score no turn points,
        // while a booster's cascade scores but is no move.
        if (userActed) level->onNewTurn();
        movesLeftAtWin = level->remainingMoves;
        // Stored before anything of the celebration (a forced win meets no goal by a landing).
        if (host) host->storeWin();
        context.state._isEnded = true;
        context.state._isPaused = true;
        view->showStaticEffect(kCelebration, "", [this] { onCelebrationDone(); });
        return true;
    }
    if (level->remainingMoves >= 1 && !level->forcedFailure) return false;
    if (host) host->onGameFailed();
    return true;
}

bool MatchController::isFirstWin() const {
    // The stored win has moved the top level on: ask what it found.
    if (host) return host->isFirstWin();
    return level->getIndex() == GameData::getInstance()->topLevel;
}

void MatchController::onCelebrationDone() {
    context.state._isPaused = false;
    phase = PlayPhase::Bonus;
    startBonusTime();
}

void MatchController::startBonusTime() {
    if (!context.state._isEnded || context.state._isBonusTime) return;
    pro::SoundManager::playEffectSound(kBonusTimeSound);
    context.state._isBonusTime = true;
    bonusTimer = 0.0f;
    bonusStep = 0;
    // The first-win gold was paid with the stored win; bonusGold tells the win dialog what was won.
    level->bonusGold = isFirstWin() ? WinRecorder::kFirstWinGold : 0;
    currentBoard->explodeRemainingCandies(kRemainingBurstSpacing);
}

void MatchController::stepBonusTime(float dt) {
    if (bonusStep <= 1) {
        bonusTimer += dt;
        if (bonusTimer < kBonusStepDelay[bonusStep]) return;
        bonusTimer = 0.0f;
        cascadeCount = 0;
        // Each step moves bonusStep on itself, so only one runs per call.
        if (bonusStep == 0)
            convertMovesToSpecials();
        else
            fireSpecials();
        return;
    }
    // A line still sweeping still scores.
    if (currentBoard->checkQuiet() && currentBoard->sweepCount == 0 && context.state._isEnded &&
        context.state._isBonusTime)
        context.state._isBonusTime = false;
}

void MatchController::convertMovesToSpecials() {
    const int left = level->remainingMoves;
    if (left <= 0) {
        bonusStep = 1;
        fireSpecials();
        return;
    }
    pro::List<CandySprite*> candidates;
    currentBoard->getAliveCandies(
        [](Cell* cell, CandySprite* candy) {
            return candy->kind.type == CandyType::Color &&
                   (candy->state == CandySprite::Converted || candy->state == CandySprite::Idle) &&
                   cell->matchBlock <= 0;
        },
        candidates, false);
    const int wanted = level->info.moveLimited ? left : (left - 1) / kTicksPerConversion + 1;
    const int n = std::min(wanted, kMaxBonusConversions);
    ++currentBoard->busyCount;
    int picked = 0;
    for (; picked < n && candidates.count > 0; ++picked) {
        CandySprite* candy = takeRandom(candidates, *context.random);
        clock.schedule(candy, float(picked) * kConversionSpacing, [this, candy] { bonusHit(candy); });
    }
    Board* board = currentBoard;
    clock.schedule(this, float(picked) * kConversionSpacing + kConversionHold,
                   [board] { --board->busyCount; });
    bonusStep = 1;
}

void MatchController::bonusHit(CandySprite* candy) {
    if (level->info.moveLimited)
        level->decRemainMove(1);
    else
        level->decRemainTime(kTicksPerConversion);
    const pro::IntVec2 cell{candy->row, candy->col};
    const CandyColor color = candy->kind.color;
    Board* board = currentBoard;
    view->showBonusFlight(candy, kFlightTime);
    clock.schedule(candy, kFlightTime, [this, board, cell, color] {
        const int weights[3] = {50, 50, 0};
        const ConvertType types[3] = {ConvertType::ToVertical, ConvertType::ToHorizontal,
                                      ConvertType::ToBomb};
        board->convertCandy(cell, color, types[context.random->random(3, weights)], kConversionScore, false);
        view->showBonusBurst(board, cell);
        level->addScore(kBonusHitScore);
    });
}

void MatchController::fireSpecials() {
    pro::List<CandySprite*> candidates;
    currentBoard->getAliveCandies([](Cell*, CandySprite* candy) { return isSpecial(candy->kind.type); },
                                  candidates, false);
    bonusStep = 2;
    const ExplosionReason reason = isFirstWin() ? ExplosionReason::Bonus : ExplosionReason::Match;
    for (int k = 1; k <= kMaxBonusFired && candidates.count > 0; ++k) {
        CandySprite* candy = takeRandom(candidates, *context.random);
        candy->destroyDelay(float(k) * kFiringSpacing, -1, reason, kFiredScore, candy->getBottomTileFlag(),
                            CandyColor::None);
    }
}
