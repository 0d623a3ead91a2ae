// The playing layer's control: the boards and spawners, the presentation, input, the per-frame step,
// the turn cycle, hints and reshuffles, and the move from one board to the next.
#include <cmath>

#include "board/Board.h"
#include "board/CandySource.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "gameplay/GameDialogs.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "meta/TutorialManager.h"
#include "pro/Popup.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

namespace {

constexpr int kGoalPopSound = 36; // "music/Pop-Goal.mp3"
constexpr float kPanSpeed = 720.0f;
constexpr float kChangePanSpeed = 1080.0f;
constexpr int kFiveMovesLeft = 5;

// Every cell of the board's scan extent that exists in the grid, row by row from the top.
template <typename Fn> void forEachCell(Board* board, Fn fn) {
    for (int r = board->firstRow; r < board->firstRow + board->rowCount; ++r)
        for (int c = board->firstCol; c < board->firstCol + board->colCount; ++c)
            if (Cell* cell = board->getCell(r, c)) fn(cell);
}

// The candies of every layer of a cell.
template <typename Fn> void forEachCandyOf(Board* board, Cell* cell, Fn fn) {
    const int r = cell->info.row, c = cell->info.col;
    if (CandySprite* candy = board->getCandy(r, c)) fn(candy);
    if (CandySprite* bottom = board->getBottomCandy(r, c)) fn(bottom);
    for (CandySprite* top : board->topCandies[r][c])
        fn(top);
    if (CandySprite* ground = board->getGroundCandy(r, c)) fn(ground);
}

} // namespace

MatchGameLayer* MatchGameLayer::create() {
    auto* layer = new MatchGameLayer();
    return engine::autoreleaseIf(layer, layer->pro::ScaledLayer::init());
}

bool MatchGameLayer::initWithLevel(Level* lvl, GamePlayScene* gameScene) {
    if (!initViews(lvl, gameScene)) return false;
    buildBoards();
    return true;
}

MatchGameLayer::~MatchGameLayer() {
    engine::Director::getInstance().removeActionsFollower(this);
    for (Board* board : boards)
        delete board;
    for (CandySource* source : sources)
        delete source;
}

void MatchGameLayer::buildBoards() {
    for (BoardInfo* info : level->info.boards) {
        auto* board = new Board(*info, context);
        board->layer = this;
        board->clock = &rulesClock;
        boards.add(board);
    }
    for (int i = 0; i + 1 < boards.count; ++i)
        if (boards[i]->link == 1) boards[i]->nextBoard = boards[i + 1];
    currentBoardIndex = 0;
    for (Board* board : boards)
        board->initWithLevel(level);
    phase = PlayPhase::Idle;
    startItemsApplied = false;
}

void MatchGameLayer::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    if (!touchListener) {
        touchListener = engine::EventListenerTouchOneByOne::create();
        touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
            return onTouchBegan(t, e);
        };
        touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
        touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            touchListener.get(), this);
    }
    if (!isScheduled(kStepKey)) schedule([this](float dt) { step(dt); }, kStepKey);
}

// --- The start of the level ---

void MatchGameLayer::startLevel(std::function<void()> onStarted) {
    phase = PlayPhase::Intro;
    if (boards.count == 0) return;
    currentBoard = boards[0];
    currentBoardIndex = 0;
    for (Board* board : boards) {
        if (board == currentBoard)
            enableBoard(board, true);
        else
            setBoardCellsVisible(board, true);
    }
    showAllBoards();
    startedListener = std::move(onStarted);
}

void MatchGameLayer::showAllBoards() {
    // The last board first, then a pan back to the first one.
    const int last = boards.count - 1;
    boardRoot->setPosition(-getBoardCenter(boards[last]));
    std::vector<engine::FiniteTimeAction*> pan{engine::DelayTime::create(last == 0 ? 0.5f : 1.0f)};
    engine::Vec2 from = boardRoot->getPosition();
    for (int i = last - 1; i >= 0; --i) {
        const engine::Vec2 to = -getBoardCenter(boards[i]);
        pan.push_back(engine::MoveTo::create(from.distance(to) / kPanSpeed, to));
        pan.push_back(engine::DelayTime::create(0.5f));
        from = to;
    }
    pan.push_back(engine::CallFunc::create([this] { afterPresentation(); }));
    boardRoot->runAction(engine::Sequence::create(pan));
}

void MatchGameLayer::afterPresentation() {
    for (int i = boards.count - 1; i >= 0; --i)
        if (boards[i] != currentBoard) setBoardCellsVisible(boards[i], false);
    auto onClose = [this] {
        phase = PlayPhase::StartItems;
        if (currentBoard) currentBoard->showGravityMap();
        if (startedListener) startedListener();
    };
    pro::Popup* dialog = GameDialogs::createLevelTaskDialog(level, onClose);
    if (scene) scene->openTaskFlow(dialog, onClose);
    pro::SoundManager::playEffectSound(kGoalPopSound);
    if (!scene) onClose();
}

void MatchGameLayer::applyStartItems() {
    startItemsApplied = true;
    currentBoard->applyStartItems([this] {
        showTutorialStep();
        phase = PlayPhase::Playing;
    });
}

void MatchGameLayer::showTutorialStep() {
    const TutorialInfo* step = level->info.getTutorialInfo(turnCount);
    if (!step || !scene) return;
    scene->showPopup(GameDialogs::createTutorialDialog(*step, currentBoard),
                     GamePlayScene::kDefaultPopupSound);
}

// --- Input ---

bool MatchGameLayer::inputBlocked() const {
    // Out of moves, nothing more is played, even while the last move's candies still fly to the bar
    // and the end of the level waits for them.
    return context.state._isPaused || context.state._isEnded || phase != PlayPhase::Playing ||
           !currentBoard || currentBoard->busyCount != 0 || level->remainingMoves <= 0;
}

bool MatchGameLayer::acceptsInput() const {
    // A move made waits for its turn to start: a swap before that would never be counted.
    return !inputBlocked() && !userActed && currentBoard->checkQuiet();
}

engine::Vec2 MatchGameLayer::toBoardRoot(const engine::Vec2& scenePos) const {
    return boardRoot->convertToNodeSpace(scenePos);
}

pro::IntVec2 MatchGameLayer::getTouchCell(const engine::Vec2& scenePos) const {
    const engine::Vec2 p = toBoardRoot(scenePos);
    const int b = currentBoard ? currentBoard->index : 0;
    const int row = int(std::floor((origin.y - p.y) / cellSize.height + 0.5f)) - kBoardRowSpacing * b;
    const int col = int(std::floor((p.x - origin.x) / cellSize.width + 0.5f));
    return {row, col};
}

bool MatchGameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!acceptsInput()) return false;
    touchStart = toBoardRoot(touch->getLocation());
    touchCell = getTouchCell(touch->getLocation());
    const Cell* cell = currentBoard->getCell(touchCell);
    if (!cell || !cell->info.exists) return false;
    CandySprite* candy = currentBoard->getCandy(touchCell.row, touchCell.col);
    if (boosterSelecting) {
        if (candy && candy->isExplodable() && scene) scene->onSelectBoosterCandy(candy);
        return false;
    }
    selectedCandy = cell->moveBlock <= 0 && cell->swapBlock <= 0 ? candy : nullptr;
    if (selectedCandy && selectedCandy->isMovable()) return true;
    selectedCandy = nullptr;
    return false;
}

void MatchGameLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (inputBlocked() || !selectedCandy) return;
    if (toBoardRoot(touch->getLocation()).distance(touchStart) >= cellSize.width / 2.0f)
        onTouchEnded(touch, event);
}

void MatchGameLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (inputBlocked() || !selectedCandy) return;
    const engine::Vec2 d = toBoardRoot(touch->getLocation()) - touchStart;
    if (d.length() < cellSize.width / 2.0f) {
        clearSelection();
        return;
    }
    swapSelected(d);
}

void MatchGameLayer::clearSelection() {
    selectedCandy = nullptr;
    targetCandy = nullptr;
}

void MatchGameLayer::swapSelected(const engine::Vec2& d) {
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

// --- The per-frame step ---

void MatchGameLayer::step(float dt) {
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

void MatchGameLayer::playTurn(float dt) {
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

void MatchGameLayer::onNewTurnStart() {
    turnScore = 0;
    cascadeCount = 0;
    ++turnCount;
    level->onNewTurn();
    if (level->remainingMoves == kFiveMovesLeft && scene) scene->showFiveLeftEffect();
    currentBoard->onNewTurnStart();
    showTutorialStep();
    userActed = false;
}

void MatchGameLayer::waitForPlayer(float dt) {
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

bool MatchGameLayer::checkQuiet() const {
    return !currentBoard || currentBoard->checkQuiet();
}

// --- Boosters ---

bool MatchGameLayer::canUseBooster(BoosterType) const {
    return !context.state._isPaused && !context.state._isEnded && phase == PlayPhase::Playing &&
           currentBoard && currentBoard->busyCount == 0 && currentBoard->checkQuiet() && !boosterRunning;
}

bool MatchGameLayer::useBooster(BoosterType type, CandySprite* first, CandySprite* second,
                                std::function<void()> onDone) {
    if (!canUseBooster(type) || !boosterSelecting) return false;
    boosterRunning = true;
    return currentBoard->useBooster(type, first, second, std::move(onDone));
}

// --- Boards ---

void MatchGameLayer::setBoardCellsVisible(Board* board, bool visible) {
    forEachCell(board, [visible](Cell* cell) {
        if (cell->info.exists) cell->setVisible(visible);
    });
}

void MatchGameLayer::enableBoard(Board* board, bool enable) {
    forEachCell(board, [this, board, enable](Cell* cell) {
        if (enable) {
            cell->onEnterBoard(board);
            if (cell->isSource) {
                if (!cell->source) {
                    cell->source = new CandySource();
                    sources.add(cell->source);
                }
                cell->source->initWithCell(cell, board, level);
            }
            forEachCandyOf(board, cell, [board](CandySprite* candy) { candy->onEnterBoard(board); });
            return;
        }
        cell->onExitBoard();
        if (cell->source) {
            sources.remove(cell->source);
            delete cell->source;
            cell->source = nullptr;
        }
        forEachCandyOf(board, cell, [](CandySprite* candy) { candy->onExitBoard(); });
    });
    board->active = enable;
    board->busyCount = enable ? 0 : board->busyCount + 1;
}

bool MatchGameLayer::changeBoard() {
    if (currentBoardIndex + 1 >= boards.count) return false;
    currentBoard->onBeforeChange();
    ++currentBoard->busyCount;
    const bool exploded = currentBoard->explodeRemainingCandies(0.4f);
    Board* next = boards[currentBoardIndex + 1];
    setBoardCellsVisible(next, true);
    const engine::Vec2 to = -getBoardCenter(next);
    boardRoot->runAction(engine::Sequence::create(
        engine::DelayTime::create(exploded ? 1.4f : 1.0f),
        engine::MoveTo::create(boardRoot->getPosition().distance(to) / kChangePanSpeed, to),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this, next] {
            enableBoard(currentBoard, false);
            enableBoard(next, true);
            currentBoard = next;
            ++currentBoardIndex;
            next->showGravityMap();
        })));
    return true;
}
