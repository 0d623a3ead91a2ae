// The match controller's frame: the spawners, the board's frame rules in their order, the end of
// the game, the board change, the turn cycle after a move, and hints and reshuffles while waiting.
#include "board/Board.h"
#include "board/CandySource.h"
#include "gameplay/IMatchHost.h"
#include "gameplay/MatchController.h"
#include "level/Level.h"

namespace {

constexpr int kFiveMovesLeft = 5;

} // namespace

void MatchController::step(float dt) {
    if (context.state._isPaused) return;
    if (phase == PlayPhase::StartItems && !startItemsApplied) {
        applyStartItems();
        return;
    }
    if (phase != PlayPhase::Playing && phase != PlayPhase::Bonus) return;
    for (CandySource* source : sources)
        source->update(dt);
    if (context.state._isEnded) {
        if (currentBoard->busyCount == 0 && !currentBoard->explodeCandies() && !currentBoard->dropCandies() &&
            currentBoard->checkQuiet())
            stepBonusTime(dt);
        return;
    }
    if (!level->info.moveLimited) {
        tickAccumulator += dt;
        if (tickAccumulator >= 1.0f) {
            tickAccumulator -= 1.0f;
            level->onTick();
        }
    }
    playTurn(dt);
}

void MatchController::playTurn(float dt) {
    Board* board = currentBoard;
    if (board->busyCount != 0) return;
    if (board->explodeCandies() || board->dropCandies() || board->onUpdate()) {
        hintTimer = gravityMapTimer = 0.0f;
        return;
    }
    if (!board->checkQuiet() || board->onQuiet() || checkGameEnd()) return;
    // Candies flying to the goal bar hold the turn: the goals, the move count and the board change
    // follow once they have landed.
    if (board->sweepCount > 0) return;
    if (board->hasNoTarget() && changeBoard()) return;
    if (!userActed) {
        waitForPlayer(dt);
        return;
    }
    if (!turnPrepared) {
        board->onBeforeNewTurn();
        turnPrepared = true;
        return;
    }
    onNewTurnStart();
}

void MatchController::onNewTurnStart() {
    turnScore = 0;
    cascadeCount = 0;
    ++turnCount;
    level->onNewTurn();
    if (level->remainingMoves == kFiveMovesLeft && host) host->showFiveLeftEffect();
    currentBoard->onNewTurnStart();
    showTutorialStep();
    userActed = false;
}

void MatchController::waitForPlayer(float dt) {
    if (!currentBoard->checkAndGetHints()) {
        currentBoard->shakeCandies(false, nullptr);
        return;
    }
    hintTimer += dt;
    if (hintTimer >= kHintDelay) {
        hintTimer = 0.0f;
        currentBoard->showHints();
    }
    gravityMapTimer += dt;
    if (gravityMapTimer >= kGravityMapDelay) {
        gravityMapTimer = 0.0f;
        currentBoard->showGravityMap();
    }
}
