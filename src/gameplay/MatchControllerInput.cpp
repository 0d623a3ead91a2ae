// The match controller's input: a touch claims a movable candy, a drag of half a cell becomes the
// swap the board allows (or the tap that aims a booster).
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/scene/Director.h"
#include "gameplay/IMatchHost.h"
#include "gameplay/IMatchView.h"
#include "gameplay/MatchController.h"
#include "level/Level.h"
#include "meta/TutorialManager.h"
#include "pro/Popup.h"
#include "pro/Util.h"

bool MatchController::inputBlocked() const {
    // Out of moves, nothing more is played, even while the last move's candies still fly to the bar
    // and the end of the level waits for them.
    return context.state._isPaused || context.state._isEnded || phase != PlayPhase::Playing ||
           !currentBoard || currentBoard->busyCount != 0 || level->remainingMoves <= 0;
}

bool MatchController::acceptsInput() const {
    // A move made waits for its turn to start: a swap before that would never be counted.
    return !inputBlocked() && !userActed && currentBoard->checkQuiet();
}

bool MatchController::checkQuiet() const {
    return !currentBoard || currentBoard->checkQuiet();
}

bool MatchController::onTouchBegan(const engine::Vec2& at) {
    if (!acceptsInput()) return false;
    touchStart = view->toBoardPoint(at);
    touchCell = view->getTouchCell(currentBoard, at);
    const Cell* cell = currentBoard->getCell(touchCell);
    if (!cell || !cell->info.exists) return false;
    CandySprite* candy = currentBoard->getCandy(touchCell.row, touchCell.col);
    if (boosterSelecting) {
        if (candy && candy->isExplodable() && host) host->onSelectBoosterCandy(candy);
        return false;
    }
    selectedCandy = cell->moveBlock <= 0 && cell->swapBlock <= 0 ? candy : nullptr;
    if (selectedCandy && selectedCandy->isMovable()) return true;
    selectedCandy = nullptr;
    return false;
}

void MatchController::onTouchMoved(const engine::Vec2& at) {
    if (inputBlocked() || !selectedCandy) return;
    if (view->toBoardPoint(at).distance(touchStart) >= view->getCellSize().width / 2.0f) onTouchEnded(at);
}

void MatchController::onTouchEnded(const engine::Vec2& at) {
    if (inputBlocked() || !selectedCandy) return;
    const engine::Vec2 d = view->toBoardPoint(at) - touchStart;
    if (d.length() < view->getCellSize().width / 2.0f) {
        clearSelection();
        return;
    }
    swapSelected(d);
}

void MatchController::clearSelection() {
    selectedCandy = nullptr;
    targetCandy = nullptr;
}

void MatchController::swapSelected(const engine::Vec2& d) {
    // A blast may have reached the board while the finger moved: a candy being destroyed must not
    // be swapped (its removal would cut the swap short and leave the board busy for good).
    if (!currentBoard->checkQuiet()) {
        clearSelection();
        return;
    }
    const pro::Direction dir = pro::Util::getDirection(d);
    int result = currentBoard->canSwapCandies(touchCell, dir, &targetCandy, true, true, nullptr);
    currentBoard->checkTutorial(result, selectedCandy, targetCandy);
    if (result < 0) {
        clearSelection();
        return;
    }
    auto done = [this] { clearSelection(); };
    if (result == 0) {
        currentBoard->playNoSwapAnimation(selectedCandy, targetCandy, done);
        return;
    }
    ++movesMade;
    const pro::IntVec2 other{targetCandy->row, targetCandy->col};
    engine::Director::getInstance().trace(
        "move " + std::to_string(movesMade) + " " + std::to_string(touchCell.row) + "," +
        std::to_string(touchCell.col) + " " + std::to_string(other.row) + "," + std::to_string(other.col));
    currentBoard->playSwapAnimation(selectedCandy, targetCandy, done);
    currentBoard->onAfterUserAction();
    boosterRunning = false;
    userActed = true;
    turnPrepared = false;
    // The move the tutorial asked for has been made.
    if (TutorialManager::_curDlg) TutorialManager::_curDlg->close();
}
