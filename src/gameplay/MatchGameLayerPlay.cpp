// The playing layer's side of play: it hands the finger's touches and the frame to its match
// controller, pans over the boards and shows the bonus phase's flights.
#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/action/BezierTo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "pro/Math.h"

// The qualified call runs ScaledLayer's own init, whatever init a derived layer may define. The
// result has no boards yet: initWithLevel has to follow.
MatchGameLayer* MatchGameLayer::create() {
    auto* layer = new MatchGameLayer();
    return engine::autoreleaseIf(layer, layer->pro::ScaledLayer::init());
}

// initViews has to succeed before the boards are built: match is used without a null check here
// and in the touch and step callbacks. If it fails, no boards are built and the caller gets false.
bool MatchGameLayer::initWithLevel(Level* lvl, GamePlayScene* gameScene, pro::RulesRandom* random) {
    if (!initViews(lvl, gameScene, random)) return false;
    match->buildBoards();
    return true;
}

MatchGameLayer::~MatchGameLayer() {
    // Leaves the director with no entry for this layer once it is gone.
    engine::Director::getInstance().removeActionsFollower(this);
}

// Play starts only when the scene transition is over. The layer can enter more than once, so both
// guards matter: a second listener would report each touch twice, a second step would run the
// rules twice a frame.
void MatchGameLayer::onEnterTransitionDidFinish() {
    pro::ScaledLayer::onEnterTransitionDidFinish();
    if (!touchListener) listenToTouches();
    if (!isScheduled(kStepKey)) schedule([this](float dt) { match->step(dt); }, kStepKey);
}

void MatchGameLayer::listenToTouches() {
    touchListener = engine::EventListenerTouchOneByOne::create();
    // The callbacks hold a bare this and pass on scene coordinates; the controller comes back
    // through toBoardPoint or getTouchCell for board ones.
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
        return match->onTouchBegan(t->getLocation());
    };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
        match->onTouchMoved(t->getLocation());
    };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
        match->onTouchEnded(t->getLocation());
    };
    // A touch the system interrupts ends like a lifted finger, so the controller is not left in
    // mid-gesture. This copies the handler, so it must come after onTouchEnded is set.
    touchListener->onTouchCancelled = touchListener->onTouchEnded;
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touchListener.get(), this);
}

// --- Where the finger is ---

engine::Vec2 MatchGameLayer::toBoardPoint(const engine::Vec2& scenePos) const {
    // lookAt and pan move boardRoot, so converting through it keeps touches right wherever the
    // view stands, even in mid-pan.
    return boardRoot->convertToNodeSpace(scenePos);
}

pro::IntVec2 MatchGameLayer::getTouchCell(const Board* board, const engine::Vec2& scenePos) const {
    // The answer is counted in the given board's rows even when the finger is over another one:
    // row 2 of board 1, asked for board 0, gives row 15.
    return geometry.cellAt(board, toBoardPoint(scenePos));
}

// --- Pans over the boards ---

void MatchGameLayer::setBoardCellsVisible(Board* board, bool visible) {
    // The bounds may start off zero: firstRow 2 with rowCount 9 covers rows 2 to 10. Holes in the
    // board are skipped and keep their state.
    for (int r = board->firstRow; r < board->firstRow + board->rowCount; ++r)
        for (int c = board->firstCol; c < board->firstCol + board->colCount; ++c)
            if (Cell* cell = board->getCell(r, c); cell && cell->info.exists) cell->setVisible(visible);
}

void MatchGameLayer::lookAt(const Board* board) {
    boardRoot->setPosition(-getBoardCenter(board));
}

// Joins the legs into one sequence: each waits first, then moves if it names a board. A leg
// without a board is a pure pause. The moves end at the same negated centre lookAt sets, so a pan
// and a jump to one board agree.
void MatchGameLayer::pan(const std::vector<PanLeg>& legs) {
    std::vector<engine::FiniteTimeAction*> moves;
    for (const PanLeg& leg : legs) {
        moves.push_back(engine::DelayTime::create(leg.wait));
        if (leg.to) moves.push_back(engine::MoveTo::create(leg.seconds, -getBoardCenter(leg.to)));
    }
    boardRoot->runAction(engine::Sequence::create(moves));
}

// --- The bonus phase ---

void MatchGameLayer::showBonusFlight(CandySprite* candy, float seconds) {
    // The flight starts at the move counter; without a scene it starts at the world origin.
    const engine::Vec2 source = scene ? scene->targetBar.getMoveWorldPos() : engine::Vec2();
    const engine::Vec2 target = candy->getParent()
                                    ? candy->getParent()->convertToWorldSpace(candy->getPosition())
                                    : candy->getPosition();
    engine::ParticleSystem* flying = engine::ParticleSystem::create("effect/particle/bonus_flying.plist");
    if (!flying) return;
    const float len = source.distance(target);
    const float rot = pro::Math::getRotation(source, target);
    // Mirrors the curve for flights to the left; a vertical flight counts as leftward.
    const float side = target.x > source.x ? 1.0f : -1.0f;
    engine::Node* parent = scene ? static_cast<engine::Node*>(scene->effectNode) : screenEffectLayer;
    flying->setPosition(parent->convertToNodeSpace(source));
    // The curve is worked out in world space and each point converted to the parent's space. The
    // control points lie 10 and 15 degrees off the straight line, on the same side of it, so the
    // path is a single arc. For a length of 500 they are 200 from the source and 150 from the
    // target.
    engine::BezierConfig path;
    path.controlPoint1 =
        parent->convertToNodeSpace(source + pro::Math::getVector(rot + 10.0f * side) * (len * 0.4f));
    path.controlPoint2 =
        parent->convertToNodeSpace(target + pro::Math::getVector(rot - 180.0f - 15.0f * side) * (len * 0.3f));
    path.endPosition = parent->convertToNodeSpace(target);
    parent->addChild(flying);
    flying->runAction(
        engine::Sequence::create(engine::BezierTo::create(seconds, path), engine::RemoveSelf::create()));
}

void MatchGameLayer::showBonusBurst(Board* board, const pro::IntVec2& cell) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create("effect/particle/bonus_convert.plist");
    if (!burst) return;
    // No action removes this node, unlike the flight, so it has to remove itself when its
    // particles end.
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(getCellPos(board, float(cell.row), float(cell.col)));
    burst->setScale(nodeScale);
    effectLayer->addChild(burst, 1);
}
