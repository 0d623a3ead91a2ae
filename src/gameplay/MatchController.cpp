// The match controller's boards: building them, the start's presentation, the goals dialog and the
// start items, the move from one board to the next, and the boosters.
#include "gameplay/MatchController.h"

#include "board/Board.h"
#include "board/CandySource.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "gameplay/IMatchHost.h"
#include "gameplay/IMatchView.h"
#include "level/Level.h"
#include "pro/Math.h"
#include "pro/SoundManager.h"

namespace {

constexpr int kGoalPopSound = 36; // "music/Pop-Goal.mp3"
constexpr float kPanSpeed = 720.0f;
constexpr float kChangePanSpeed = 1080.0f;
// The presentation rests this long on the last board (on a single board) before it pans back.
constexpr float kFirstLook = 1.0f;
constexpr float kSingleLook = 0.5f;
constexpr float kLookBetween = 0.5f;
// A finished board is left this long (longer when its candies still burst) before the pan, and the
// next one waits this long after it.
constexpr float kChangeWait = 1.0f;
constexpr float kChangeWaitAfterBurst = 1.4f;
constexpr float kChangeSettle = 1.0f;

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

// How long the legs of a pan take together, summed as an action sequence sums its parts, so the
// pan's end and what waits for it fall on the same frame.
float panTime(const std::vector<IMatchView::PanLeg>& legs) {
    double time = 0.0;
    for (const IMatchView::PanLeg& leg : legs) {
        time += leg.wait;
        if (leg.to) time += leg.seconds;
    }
    return float(time);
}

} // namespace

MatchController::MatchController(Level* lvl, IMatchView* matchView, IMatchHost* matchHost,
                                 pro::RulesRandom* random)
    : level(lvl), view(matchView), host(matchHost) {
    context.level = lvl;
    context.spawner = SpawnManager::getInstance();
    context.random = random ? random : &pro::Math::sessionRandom();
    context.sound = &pro::SoundManager::effects();
}

MatchController::~MatchController() {
    for (Board* board : boards)
        delete board;
    for (CandySource* source : sources)
        delete source;
}

void MatchController::buildBoards() {
    for (BoardInfo* info : level->info.boards) {
        auto* board = new Board(*info, context);
        board->layer = view;
        board->turns = this;
        board->clock = &clock;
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

// --- The start of the level ---

void MatchController::startLevel(std::function<void()> onStarted) {
    phase = PlayPhase::Intro;
    if (boards.count == 0) return;
    currentBoard = boards[0];
    currentBoardIndex = 0;
    for (Board* board : boards) {
        if (board == currentBoard)
            enableBoard(board, true);
        else
            view->setBoardCellsVisible(board, true);
    }
    presentBoards();
    startedListener = std::move(onStarted);
}

void MatchController::presentBoards() {
    // The last board first, then a pan back to the first one.
    const int last = boards.count - 1;
    view->lookAt(boards[last]);
    std::vector<IMatchView::PanLeg> legs;
    float wait = last == 0 ? kSingleLook : kFirstLook;
    engine::Vec2 from = view->getBoardCenter(boards[last]);
    for (int i = last - 1; i >= 0; --i) {
        const engine::Vec2 to = view->getBoardCenter(boards[i]);
        legs.push_back({wait, boards[i], from.distance(to) / kPanSpeed});
        wait = kLookBetween;
        from = to;
    }
    legs.push_back({wait, nullptr, 0.0f});
    view->pan(legs);
    clock.schedule(this, panTime(legs), [this] { afterPresentation(); });
}

void MatchController::afterPresentation() {
    for (int i = boards.count - 1; i >= 0; --i)
        if (boards[i] != currentBoard) view->setBoardCellsVisible(boards[i], false);
    auto onClose = [this] {
        phase = PlayPhase::StartItems;
        if (currentBoard) currentBoard->showGravityMap();
        if (startedListener) startedListener();
    };
    if (host) host->showGoals(onClose);
    pro::SoundManager::playEffectSound(kGoalPopSound);
    if (!host) onClose();
}

void MatchController::applyStartItems() {
    startItemsApplied = true;
    currentBoard->applyStartItems([this] {
        showTutorialStep();
        phase = PlayPhase::Playing;
    });
}

void MatchController::showTutorialStep() {
    const TutorialInfo* step = level->info.getTutorialInfo(turnCount);
    if (step && host) host->showTutorial(*step, currentBoard);
}

// --- Boards ---

void MatchController::enableBoard(Board* board, bool enable) {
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

bool MatchController::changeBoard() {
    if (currentBoardIndex + 1 >= boards.count) return false;
    currentBoard->onBeforeChange();
    ++currentBoard->busyCount;
    const bool exploded = currentBoard->explodeRemainingCandies(kRemainingBurstSpacing);
    Board* next = boards[currentBoardIndex + 1];
    view->setBoardCellsVisible(next, true);
    const float seconds =
        view->getBoardCenter(currentBoard).distance(view->getBoardCenter(next)) / kChangePanSpeed;
    const std::vector<IMatchView::PanLeg> legs{
        {exploded ? kChangeWaitAfterBurst : kChangeWait, next, seconds}, {kChangeSettle, nullptr, 0.0f}};
    view->pan(legs);
    clock.schedule(this, panTime(legs), [this, next] {
        enableBoard(currentBoard, false);
        enableBoard(next, true);
        currentBoard = next;
        ++currentBoardIndex;
        next->showGravityMap();
    });
    return true;
}

// --- Boosters ---

bool MatchController::canUseBooster(BoosterType) const {
    return !context.state._isPaused && !context.state._isEnded && phase == PlayPhase::Playing &&
           currentBoard && currentBoard->busyCount == 0 && currentBoard->checkQuiet() && !boosterRunning;
}

bool MatchController::useBooster(BoosterType type, CandySprite* first, CandySprite* second,
                                 std::function<void()> onDone) {
    if (!canUseBooster(type) || !boosterSelecting) return false;
    boosterRunning = true;
    return currentBoard->useBooster(type, first, second, std::move(onDone));
}
