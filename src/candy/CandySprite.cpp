/*
 * Carries a candy through its life: taken from a pool and reset by initWithKind, put in a board
 * layer, moved, hit, and returned to the pool. A hit enters through destroy, where passHitOn may
 * turn it away, destroyByFunction decides whether the candy goes and when, and onDestroy frees the
 * cell and counts or flies the candy to its goal. Rule changes are timed by the board's clock
 * through runLater, while actions only show them, so the outcome does not wait for a picture. The
 * state, destroyed and pendingDestroys fields together keep overlapping hits apart.
 */
#include "candy/CandySprite.h"

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/BlastPattern.h"
#include "candy/CandyPicture.h"
#include "candy/ObstacleKit.h"
#include "candy/SpawnManager.h"
#include "candy/TopCandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseAction.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "level/Level.h"
#include "pro/ParabolicSpline1To.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

namespace {

// Sound table numbers.
constexpr int kSoundEndMove = 27;
constexpr int kSoundFly = 28;
constexpr int kSoundMissionGet = 46;

constexpr float kDefaultRemoveDelay = 0.13f;
// A candy drawn into the special its run makes: back a little, then into the special's cell. It
// is gone once both moves are over (their sum as a sequence of the two adds it up).
constexpr float kPullBackTime = 0.24f;
constexpr float kPullInTime = 0.16f;
constexpr float kPulledTime = float(double(kPullBackTime) + double(kPullInTime));
constexpr int kNeighborScore = 600;
constexpr int kBombDrawRise = 10;
constexpr float kEndMoveDelay = 0.05f;
constexpr float kBounceShare = 0.08f;
constexpr float kBounceOutTime = 0.08f;
constexpr float kBounceBackTime = 0.09f;
constexpr float kBounceTime = float(double(kBounceOutTime) + double(kBounceBackTime));
constexpr const char* kEndMoveKey = "candy.endMove";

// The level a candy of this board plays for; none off a board.
Level* levelOf(const Board* board) {
    return board ? board->context.level : nullptr;
}

int typeOf(const CandyKind& kind) {
    return int(kind.type);
}

bool isLayerType(const CandyKind& kind, int first, int last) {
    return typeOf(kind) >= first && typeOf(kind) <= last;
}

// Layers are told apart by the type's number, so 33 to 35 must stay the floor types and 36 to 38
// the covering ones if the enum changes.
bool isBottomType(const CandyKind& k) {
    return isLayerType(k, 33, 35);
}
bool isTopType(const CandyKind& k) {
    return isLayerType(k, 36, 38);
}

bool endsWithCsb(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".csb") == 0;
}

// The bounce after a landing points the way the cell's candies fall.
engine::Vec2 fallDirection(int gravity) {
    // Rows grow downward but y grows upward, so 1 falls toward negative y. A value other than
    // these four gives a zero vector, which onEndMove takes as no bounce.
    switch (gravity) {
    case 1:
        return {0.0f, -1.0f};
    case 2:
        return {1.0f, 0.0f};
    case 4:
        return {0.0f, 1.0f};
    case 8:
        return {-1.0f, 0.0f};
    default:
        return {};
    }
}

} // namespace

CandySprite* CandySprite::create() {
    return adopt(new CandySprite());
}

CandySprite::~CandySprite() {
    // Scheduled functions hold a bare pointer to this candy, so they must be gone before it is.
    // The release pairs with the retain in loadAnimatedPicture.
    cancelLater();
    if (timeline) timeline->release();
}

void CandySprite::runLater(float delay, std::function<void()> fn) {
    RulesClock* clock = board ? board->clock : nullptr;
    // Without a clock the function runs inside this call, so callers must have their own state
    // ready before they call runLater.
    if (!clock) {
        fn();
        return;
    }
    // A candy stays with one game's clock; a new one means the old game is over.
    if (laterClock.get() != clock) {
        cancelLater();
        laterClock = clock->handle();
    }
    clock->schedule(this, delay, std::move(fn));
}

void CandySprite::holdPlace(float seconds) {
    // The empty function changes nothing; it only keeps an entry for this candy on the clock for
    // that long.
    runLater(seconds, [] {});
}

void CandySprite::cancelLater() {
    // Goes through the stored handle and not through board, which onExitBoard may already have
    // cleared.
    if (RulesClock* clock = laterClock.get()) clock->cancel(this);
}

void CandySprite::markConverted() {
    state = Converted;
    runLater(kConvertedTime, [this] {
        // A hit or a move may have changed the state in the meantime, and that newer state must
        // stand.
        if (state == Converted) state = Idle;
    });
}

void CandySprite::cleanup() {
    cancelLater();
    engine::Node::cleanup();
}

// Resets what an earlier use left behind. The board must be set before updateImage, which may draw
// a colour from the board's level, and the old picture must go first, because updateImage keeps an
// animated one it finds.
bool CandySprite::initWithKind(const CandyKind& k, Board* b) {
    ++useCount;
    kind = k;
    state = OffBoard;
    board = b;
    row = col = -1;
    placedOutside = reserved = destroyed = false;
    path.clear();
    pendingDestroys = 0;
    function = CandyFunction::Default;
    targetColor = CandyColor::None;
    forgetPicture();
    updateImage();
    return true;
}

void CandySprite::forgetPicture() {
    // The still picture a collected obstacle flew with.
    removeChildByName(ObstacleKit::kStillPicture);
    if (image) {
        image->removeFromParent();
        image = nullptr;
    }
    if (timeline) {
        timeline->release();
        timeline = nullptr;
    }
}

void CandySprite::updateImage() {
    // The drawn colour is stored in the kind, so later calls keep it. Off a board there is no
    // level to ask and the colour stays None.
    if (isColorableCandyType(kind.type) && kind.color == CandyColor::None)
        if (Level* level = levelOf(board))
            kind.color = level->getRandomColor(*board->context.random, CandyColor::None, CandyColor::None);
    frameName = SpawnManager::getCandySpriteFrameName(kind);
    if (endsWithCsb(frameName)) {
        // A picture already there is kept even if the layout name has changed; loading another
        // layout needs forgetPicture first.
        if (!image) loadAnimatedPicture();
    } else if (!frameName.empty()) {
        // The cast also fails for a null image and for the empty node that stands in for an absent
        // sheet, so both lead to a new picture.
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        if (sprite) {
            sprite->setSpriteFrame(frameName);
        } else {
            // An animated picture cannot show a frame: it gives way to a sprite.
            forgetPicture();
            image = CandyPicture::createStill(frameName);
            addChild(image);
        }
    }
    // A cell 75 units wide gives scale 1, one 90 wide gives 1.2; width and height are scaled
    // separately.
    if (image) image->setScale(gMatchDefCellSize.width / 75.0f, gMatchDefCellSize.height / 75.0f);
}

void CandySprite::loadAnimatedPicture() {
    if (!CandyPicture::hasLayout(frameName)) {
        // The timeline stays null here, which playAnim and playEntryAnimation check before use.
        image = engine::Node::create();
        addChild(image);
        return;
    }
    image = engine::LayoutReader::createNode(frameName);
    timeline = engine::LayoutReader::createTimeline(frameName);
    // The candy keeps its own reference, given back in forgetPicture or the destructor.
    timeline->retain();
    engine::Timeline* t = timeline;
    timeline->setAnimationEndCallback("spawn", [t] { t->playAnimation("normal", true); });
    image->runAction(timeline);
    addChild(image);
    // A picture added to a candy already on screen appears at once.
    if (isRunning()) playEntryAnimation();
}

void CandySprite::onEnter() {
    engine::Node::onEnter();
    playEntryAnimation();
}

void CandySprite::playEntryAnimation() {
    // The picture appears with its spawn animation, then idles.
    if (timeline && !timeline->playAnimation("spawn", false)) timeline->playAnimation("normal", true);
}

void CandySprite::playAnim(const std::string& name, bool loop, std::function<void()> onEnd) {
    // When the animation does not exist onEnd is not called, so nothing the rules depend on should
    // wait for it.
    if (!timeline || !timeline->hasAnimation(name)) return;
    timeline->playAnimation(name, loop);
    if (onEnd) timeline->setAnimationEndCallback(name, std::move(onEnd));
}

// --- Board access ---

unsigned CandySprite::playSound(int n) const {
    return board ? board->context.sound->playEffect(n) : pro::SoundManager::kNoSound;
}

Cell* CandySprite::getCell() const {
    return board ? board->getCell(row, col) : nullptr;
}

bool CandySprite::getBottomTileFlag() const {
    Cell* cell = getCell();
    return cell && cell->getBottomTileFlag();
}

// Lets the topmost covering layer take the hit and settles this candy's own pending one. False
// means there was no cover and nothing was done.
bool CandySprite::destroyTop(int uid, ExplosionReason reason, int score) {
    Cell* cell = getCell();
    CandySprite* top = cell ? cell->getTopmostCandy() : nullptr;
    if (!top) return false;
    top->destroy(uid, reason, score, false, CandyColor::None);
    processDelayedDestroy();
    return true;
}

void CandySprite::destroyNeighbors(int uid) {
    if (!board) return;
    // Left, up, right, down.
    static constexpr pro::IntVec2 kOrder[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    const CandyColor myColor = kind.color;
    for (const pro::IntVec2& step : kOrder) {
        Cell* cell = board->getCell(row + step.row, col + step.col);
        CandySprite* neighbor = cell ? cell->getCandy() : nullptr;
        if (!neighbor) continue;
        CandySprite* top = cell->getTopmostCandy();
        // The hit goes to the neighbour even when only its cover reacts to the colour: passHitOn
        // then hands it to that cover.
        if (neighbor->isExplodableByNeighbor(myColor) || (top && top->isExplodableByNeighbor(myColor)))
            neighbor->destroy(uid, ExplosionReason::Neighbor, kNeighborScore, false, myColor);
    }
}

// Takes the candy out of its layer but leaves row and col as they were. A slot is emptied only if
// it still holds this candy, since another may have moved in. The Moving state makes passHitOn
// refuse hits until putOnBoard sets Idle.
void CandySprite::putOffBoard() {
    if (board) {
        if (isBottomType(kind)) {
            if (board->getBottomCandy(row, col) == this) board->setBottomCandy(row, col, nullptr);
        } else if (isTopType(kind)) {
            if (auto* top = dynamic_cast<TopCandySprite*>(this)) top->onDetach();
            if (Board::isOnGrid(row, col)) board->topCandies[row][col].remove(this);
        } else if (isMainRangeCandyType(kind.type) && board->getCandy(row, col) == this) {
            board->setCandy(row, col, nullptr);
        }
    }
    state = Moving;
}

void CandySprite::putOnBoard(int r, int c) {
    row = r;
    col = c;
    if (board && Board::isOnGrid(r, c)) {
        if (isBottomType(kind)) {
            board->setBottomCandy(r, c, this);
        } else if (isTopType(kind)) {
            board->topCandies[r][c].add(this);
            if (auto* top = dynamic_cast<TopCandySprite*>(this)) top->onAttach();
        } else if (isMainRangeCandyType(kind.type)) {
            board->setCandy(r, c, this);
        }
    }
    updateDrawOrder();
    state = Idle;
}

void CandySprite::updateDrawOrder() {
    if (!board) return;
    // Upper rows get higher numbers: with 9 rows from row 0, row 8 gets 0 and row 0 gets 8. A bomb
    // on row 8 gets 10, above every ordinary candy of that board.
    int z = board->firstRow + board->rowCount - 1 - row;
    if (kind.type == CandyType::Bomb) z += kBombDrawRise;
    setLocalZOrder(z);
}

void CandySprite::onEnterBoard(Board* b) {
    state = Idle;
    board = b;
}

void CandySprite::onExitBoard() {
    state = OffBoard;
    board = nullptr;
}

// --- The destroy protocol ---

float CandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    // The result steers destroy: negative keeps the candy, 0 removes it at once, and a positive
    // number is the wait in seconds. Layers outside the main range therefore vanish without a
    // pause.
    return isMainRangeCandyType(kind.type) ? kDefaultRemoveDelay : 0.0f;
}

void CandySprite::processDelayedDestroy() {
    if (pendingDestroys <= 0) return;
    // Only the last pending hit frees the candy: with two on the way, the first leaves the count
    // at 1 and the state Destroying, the second brings back Idle.
    if (--pendingDestroys == 0 && state == Destroying) state = Idle;
}

// Decides whether a hit reaches this candy. A moving, covered or unexplodable candy refuses it but
// still settles a pending delayed hit, or it would stay marked Destroying.
bool CandySprite::passHitOn(int uid, ExplosionReason reason, int score) {
    if (state == Moving) {
        if (pendingDestroys > 0) --pendingDestroys;
        return false;
    }
    // A covering layer takes the hit instead of the candy under it.
    if (!placedOutside && isMainRangeCandyType(kind.type)) {
        Cell* cell = getCell();
        if (CandySprite* top = cell ? cell->getTopmostCandy() : nullptr) {
            top->destroy(uid, reason, score, false, CandyColor::None);
            processDelayedDestroy();
            return false;
        }
    }
    if (!isExplodable()) {
        processDelayedDestroy();
        return false;
    }
    // A candy already going takes no second hit, so it is not scored or counted twice.
    return !destroyed;
}

void CandySprite::applyHitEffects(int uid, ExplosionReason reason, int score, bool withTile) {
    // Only a main candy standing on the board reaches the floor and the neighbours; a booster's
    // special or a layer just adds its score.
    if (!placedOutside && isMainRangeCandyType(kind.type)) {
        Cell* cell = getCell();
        if (hitsBottomLayer(reason) && cell) cell->destroyBottom(uid, withTile);
        if (hitsNeighbors(reason) && isEffectiveToNeighbors()) destroyNeighbors(uid);
    }
    if (board) board->addScore(score, getPosition(), kind.color);
}

void CandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) {
    if (!passHitOn(uid, reason, score)) return;
    // Read before the blast, so that a bottom tile under this candy also counts for the cells its
    // pattern hits.
    withTile = withTile || getBottomTileFlag();
    Level* level = levelOf(board);
    const bool countsForGoal = isMainRangeCandyType(kind.type) && !isSpecialCandyType(kind.type) && level &&
                               level->getAcceptableTarget(kind, true) != -1;
    const float delay = destroyByFunction(uid, reason, countsForGoal, withTile, hitColor);
    // The candy survives, as a bomb does on its first hit or a button with strength left; no
    // score, floor or neighbour effect follows.
    if (delay < 0.0f) {
        processDelayedDestroy();
        return;
    }
    // Set before the hit effects, so that a neighbour's reaction coming back to this candy is
    // stopped in passHitOn.
    destroyed = true;
    state = Destroying;
    if (reason == ExplosionReason::Bonus) {
        if (IBoardView* view = BlastPattern::pictureViewOf(board))
            if (engine::Node* coin =
                    board->context.spawner->spawnEffect(EffectType::BonusCoin, CandyColor::None, nullptr, {}))
                view->showEffect(coin, getPosition(), 0.0f, 1.0f, nullptr, 0);
        if (level) level->addBonusGold(1);
    }
    applyHitEffects(uid, reason, score, withTile);
    if (delay == 0.0f) {
        onDestroy(false, false);
        return;
    }
    runLater(delay, [this] { onDestroy(false, false); });
}

void CandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile,
                          const pro::IntVec2& target) {
    if (!passHitOn(uid, reason, score)) return;
    if (destroyByFunction(uid, reason, true, withTile, CandyColor::None) < 0.0f) {
        processDelayedDestroy();
        return;
    }
    destroyed = true;
    state = Destroying;
    applyHitEffects(uid, reason, score, withTile);
    ++pendingDestroys;
    const engine::Size cell = board && board->layer ? board->layer->getCellSize() : gMatchDefCellSize;
    // Rows grow downward on screen.
    const engine::Vec2 d(float(target.col - col) * cell.width, float(row - target.row) * cell.height);
    // The two moves add up to d, since -0.2 + 1.2 = 1. For a target 150 units to the right the
    // candy backs off 30 and then travels 180. Removal is timed separately below.
    runAction(engine::Sequence::create(engine::MoveBy::create(kPullBackTime, d * -0.2f),
                                       engine::MoveBy::create(kPullInTime, d * 1.2f)));
    runLater(kPulledTime, [this] { onDestroy(false, false); });
}

void CandySprite::destroyDelay(float delay, int uid, ExplosionReason reason, int score, bool withTile,
                               CandyColor hitColor) {
    // Marked at once, not when the hit lands, so that searches made meanwhile can skip it. The
    // raised count lets processDelayedDestroy return the candy to Idle if the hit is refused.
    state = Destroying;
    ++pendingDestroys;
    runLater(delay, [=, this] { destroy(uid, reason, score, withTile, hitColor); });
}

void CandySprite::leaveBoardLayer() {
    // The slot checks below keep a candy that has already taken the cell from being cleared with
    // this one.
    if (!board || !Board::isOnGrid(row, col)) return;
    if (isTopType(kind)) {
        board->topCandies[row][col].remove(this);
    } else if (isBottomType(kind)) {
        if (board->getBottomCandy(row, col) == this) board->setBottomCandy(row, col, nullptr);
    } else if (kind.type == CandyType::Ground) {
        if (board->getGroundCandy(row, col) == this) board->setGroundCandy(row, col, nullptr);
    } else if (board->getCandy(row, col) == this) {
        board->setCandy(row, col, nullptr);
    }
}

// Finishes the removal. The cell is freed before onAfterDestroy runs, so that hook finds the slot
// empty. With silent nothing is counted; with countNow the candy counts here instead of flying.
void CandySprite::onDestroy(bool silent, bool countNow) {
    state = Destroying;
    destroyed = true;
    // A booster's one-shot special stands in no layer and counts for no goal.
    if (placedOutside) {
        returnToPool();
        return;
    }
    leaveBoardLayer();
    onAfterDestroy();
    // Only a candy of a board counts for the level's goals.
    if (!silent && board) {
        Level* level = levelOf(board);
        // Layers and specials are reported at once. An ordinary candy is reported only if the
        // level has a target for it, and then on arrival.
        if (countNow || !isMainRangeCandyType(kind.type) || isSpecialCandyType(kind.type)) {
            if (level) level->onCandyAcquired(kind);
        } else if (level) {
            // A candy of a goal flies there and counts on arrival, whether or not the flight is
            // shown: the level decides, not the view.
            if (const int target = level->getAcceptableTarget(kind, true); target >= 0) {
                flyToGoal(target);
                return;
            }
        }
    }
    returnToPool();
}

// The reference keeps the candy alive now that its layer has let go of it. The raised sweepCount
// is lowered when the flight's time is up, so the goal is counted while the board still waits.
void CandySprite::flyToGoal(int targetIndex) {
    engine::RefPtr<CandySprite> keep(this);
    Board* b = board;
    ++b->sweepCount;
    // Gone from the board: nothing it still had to do applies (the flight's move does the same).
    cancelLater();
    if (!showFlight(targetIndex)) setVisible(false);
    // Waits for the longer of the two actions, so neither is cut short. The same wait applies when
    // no flight is shown.
    runLater(std::max(kFlightTime, kFlightScaleTime), [this, b] {
        playSound(kSoundMissionGet);
        if (Level* level = levelOf(b)) level->onCandyAcquired(kind);
        --b->sweepCount;
        returnToPool();
    });
}

bool CandySprite::showFlight(int targetIndex) {
    IBoardView* view = board->layer;
    engine::Vec2 iconWorld;
    engine::Size iconSize;
    engine::Node* flightLayer = view ? view->getFlightLayer() : nullptr;
    // Gives up before anything is changed, so the caller can simply hide the candy.
    if (!flightLayer || !view->getGoalIcon(targetIndex, iconWorld, iconSize)) return false;
    // Must be read before the change of parent, after which the same position would mean another
    // place.
    const engine::Vec2 startWorld = pro::Util::getWorldPosition(this);
    // The candy keeps the size it shows on the board when it moves to the flight layer.
    const float boardToWorld = getParent() ? pro::Util::getWorldScale(getParent()) : 1.0f;
    const float flightToWorld = pro::Util::getWorldScale(flightLayer);
    // With the board shown at 0.5 and the flight layer at 1, the candy's scale is multiplied by
    // 0.5 and it looks unchanged.
    const float keepSize = flightToWorld > 0.0f ? boardToWorld / flightToWorld : 1.0f;

    pro::Util::changeParent(this, flightLayer);
    const engine::Vec2 from = flightLayer->convertToNodeSpace(startWorld);
    const engine::Vec2 to = flightLayer->convertToNodeSpace(iconWorld);
    setPosition(from);
    setScale(getScaleX() * keepSize, getScaleY() * keepSize);
    playSound(kSoundFly);

    // One cell as shown, in scene units: the candy ends as large as the icon.
    const engine::Size cell = view->getCellSize();
    const float cellWidth = cell.width * boardToWorld, cellHeight = cell.height * boardToWorld;
    const pro::IntVec2 size = getCandySize();
    // The smaller ratio makes the whole candy fit the icon. A 2 by 2 candy on cells shown 75 wide
    // and high, with a 60 by 60 icon, gets 60 / 150 = 0.4.
    const float s = std::min(iconSize.width / (cellWidth * float(size.col)),
                             iconSize.height / (cellHeight * float(size.row)));
    auto* flight = engine::EaseAction::create(
        pro::ParabolicSpline1To::create(kFlightTime, from, to, from.y - cell.height * keepSize),
        engine::TweenType::SineIn);
    runAction(engine::Spawn::create(flight, engine::ScaleBy::create(kFlightScaleTime, s)));
    return true;
}

void CandySprite::abandonFlight() {
    // The flight's actions must not run on in a pooled candy. This path does not report the candy
    // to the level.
    stopAllActions();
    returnToPool();
}

void CandySprite::returnToPool() {
    // Leaving the parent may drop the last reference, and the factory still needs the object.
    engine::RefPtr<CandySprite> keep(this);
    removeFromParent();
    if (factory) factory->returnCandySprite(this);
}

// --- The move queue ---

bool CandySprite::moveMainSlotTo(int r, int c) {
    // The target cell is taken when the step is planned, not when the picture arrives, so other
    // candies already see it occupied. The old slot is cleared only if nobody has moved in.
    if (board) {
        if (board->getCandy(row, col) == this) board->setCandy(row, col, nullptr);
        board->setCandy(r, c, this);
    }
    row = r;
    col = c;
    return true;
}

bool CandySprite::addNextMovePos(int r, int c, float delay) {
    if (r == row && c == col) return false;
    path.addDelay(delay);
    // The step is relative and must be recorded before moveMainSlotTo changes row and col: from
    // (2, 3) to (3, 3) it is (1, 0).
    path.addMove(r - row, c - col, 0);
    return moveMainSlotTo(r, c);
}

bool CandySprite::addNextMovePos(int r, int c, bool, int value) {
    if (r == row && c == col) return false;
    path.addMove(r - row, c - col, value);
    return moveMainSlotTo(r, c);
}

bool CandySprite::addNextMovePos(int r, int c, pro::Direction entranceDir, pro::Direction exitDir) {
    if (r == row && c == col) return false;
    // A hole is recorded by its absolute cell and two directions, unlike the relative steps of the
    // other overloads.
    path.addHole(r, c, entranceDir, exitDir);
    return moveMainSlotTo(r, c);
}

void CandySprite::startMoving() {
    state = Moving;
    std::vector<engine::FiniteTimeAction*> actions;
    if (board && board->layer) path.makeAction(actions, board);
    if (!actions.empty()) runAction(engine::Sequence::create(actions));
    // The duration comes from the path even when there is no layer to show it, so the candy
    // becomes Idle at the same time either way.
    runLater(path.getDuration(), [this] {
        state = Idle;
        scheduleOnce([this](float) { onEndMove(); }, kEndMoveDelay, kEndMoveKey);
    });
    path.clear();
}

void CandySprite::onEndMove() {
    Cell* cell = getCell();
    // If another move or a hit began in the 0.05 s since the last one ended, the candy has not
    // come to rest and does not bounce.
    if (state != Idle || !cell) return;
    updateDrawOrder();
    playSound(kSoundEndMove);
    const engine::Vec2 dir = fallDirection(cell->info.gravity);
    if (dir.x == 0.0f && dir.y == 0.0f) return;
    const float height = board->layer ? board->layer->getCellSize().height : gMatchDefCellSize.height;
    const engine::Vec2 v = dir * (kBounceShare * height);
    // In a cell 75 high the candy goes 6 units along its fall and the same way back, ending where
    // it was, with any tilt turned back to 0.
    runAction(
        engine::Sequence::create(engine::MoveBy::create(kBounceOutTime, v),
                                 engine::Spawn::create(engine::MoveBy::create(kBounceBackTime, v * -1.0f),
                                                       engine::RotateTo::create(kBounceBackTime, 0.0f))));
    // Covers both parts of the bounce, 0.08 + 0.09 = 0.17 s.
    holdPlace(kBounceTime);
}
