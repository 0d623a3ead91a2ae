/*
 * Shows a level in play and starts its rules. initViews builds a stack of layers under one root,
 * then creates the MatchController with this object as its view and makes the controller's clock
 * follow the layer's running state. Candies and score labels come from the factory in the
 * controller's context, so they can be made only once the match exists. Score labels and effects
 * loaded from a file leave the scene when their animation ends. Board positions come from the
 * geometry object and are measured in the root's space, while full-screen effects sit on a
 * separate layer kept at the world origin.
 */
#include "gameplay/MatchGameLayer.h"

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/action/ActionManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseAction.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "gameplay/GamePlayScene.h"
#include "pro/Util.h"

const engine::Vec2 gMatchCenterPos{360.0f, 640.0f};

namespace {

constexpr int kBombDrawRise = 10;
constexpr int kScreenEffectZ = 10;
// The fade waits 0.5 s and lasts 0.5 s, so it ends with the 1 s rise. If the two sums differ, the
// label stays until the longer one is over.
constexpr float kScoreRiseTime = 1.0f;
constexpr float kScoreFadeDelay = 0.5f;
constexpr float kScoreFadeTime = 0.5f;
// A score label covered by a newer one darkens to this share of its tint (its tag says so).
constexpr float kCoveredScoreShade = 0.45f;
constexpr int kUncoveredScore = 0;
constexpr int kCoveredScore = 1;
constexpr const char* kCoveredScoreKey = "covered-score-labels";

// A layer that draws its children where they are placed: no design-area cover of its own.
engine::Layer* plainLayer() {
    engine::Layer* layer = engine::Layer::create();
    layer->setPositionIsOrigin(true);
    layer->setPosition(0.0f, 0.0f);
    return layer;
}

} // namespace

MatchGameLayer* MatchGameLayer::createViews(Level* level, GamePlayScene* scene) {
    auto* layer = new MatchGameLayer();
    return engine::autoreleaseIf(layer, layer->initViews(level, scene, nullptr));
}

// The order matters: buildViews reads the geometry's origin, and the controller receives this
// layer as its view, so both come first. The scene is passed on as the controller's host, and a
// null scene is therefore a null host, which the controller accepts.
bool MatchGameLayer::initViews(Level* lvl, GamePlayScene* gameScene, pro::RulesRandom* random) {
    if (!pro::ScaledLayer::init()) return false;
    level = lvl;
    scene = gameScene;
    scale = 1.0f;
    nodeScale = scale;
    geometry = MatchGeometry();
    buildViews();
    // A game made here plays with the app's factory and session generator unless given its own.
    match = std::make_unique<MatchController>(level, this, scene, random);
    spawnManager = match->context.spawner;
    // Like the candies' actions, the rules' time stands still while the layer is off stage.
    engine::Director& director = engine::Director::getInstance();
    // The callback holds a bare pointer to this layer and reaches the match through it, so the
    // registration must not outlive the layer.
    director.addActionsFollower(this, [this](float dt) {
        if (isRunning()) match->getClock().advance(dt);
    });
    // Only while this layer's actions run: a game made from inside the update (the next level)
    // starts counting when its scene is in, as its actions did.
    match->getClock().heldBack = [this, &director] {
        // The captured director is the object itself, not the local reference to it, so the lambda
        // can still use it after initViews has returned.
        return isRunning() && director.getActionManager().isUpdating();
    };
    return true;
}

// Everything placed by cell hangs under boardRoot and shares its coordinates. The screen effect
// layer is a child of this layer instead, so the board's origin does not shift it.
void MatchGameLayer::buildViews() {
    boardRoot = engine::Node::create();
    boardRoot->setPosition(geometry.origin);
    addChild(boardRoot);

    struct Slot {
        engine::Layer** layer;
        int z;
    };
    // The number sets the drawing order, not the place in the table: candies (5) cover the ground
    // (1), effects (8) cover candies, and scores (9) cover effects. Each entry points at a member,
    // which the loop fills.
    const Slot slots[] = {{&cellLayer, 0},        {&groundLayer, 1}, {&bottomHolder, 2}, {&conveyorLayer, 3},
                          {&belowEffectLayer, 4}, {&candyHolder, 5}, {&topHolder, 6},    {&markerLayer, 7},
                          {&effectLayer, 8},      {&scoreLayer, 9}};
    for (const Slot& slot : slots) {
        *slot.layer = plainLayer();
        boardRoot->addChild(*slot.layer, slot.z);
    }
    // Candies show only over the cells: the cell layer is the stencil of all three clips.
    const std::pair<engine::ClippingNode**, engine::Layer*> clips[] = {
        {&bottomClip, bottomHolder}, {&candyClip, candyHolder}, {&topClip, topHolder}};
    // The slot loop must run before this: the holders' pointers are copied when the clips table is
    // built, and cellLayer has to exist to serve as the stencil.
    for (const auto& [clip, holder] : clips) {
        *clip = engine::ClippingNode::create(cellLayer);
        holder->addChild(*clip);
    }

    // Unseen (the simulator), nobody reads the labels: their tint is all this changes.
    scoreLayer->schedule(
        [this](float) {
            if (!engine::Director::getInstance().isUnseen()) recedeCoveredScoreLabels();
        },
        kCoveredScoreKey);

    screenEffectLayer = plainLayer();
    addChild(screenEffectLayer, kScreenEffectZ);
    placeScreenEffectLayer();
}

void MatchGameLayer::onEnter() {
    pro::ScaledLayer::onEnter();
    // The scene may have moved this layer since it was built.
    placeScreenEffectLayer();
}

void MatchGameLayer::placeScreenEffectLayer() {
    // The local point that lies on the world's origin becomes the layer's position, which cancels
    // this layer's own offset. With no scaling, a layer standing at (0, 100) gives (0, -100). Only
    // the position is corrected, not the scale.
    screenEffectLayer->setPosition(convertToNodeSpace(engine::Vec2(0.0f, 0.0f)));
}

// --- Geometry ---

engine::Vec2 MatchGameLayer::getCellPos(const Board* board, float row, float col) const {
    return geometry.cellPos(board, row, col);
}

engine::Vec2 MatchGameLayer::getCellWorldPos(const Board* board, const pro::IntVec2& pos) const {
    // cellLayer sits at (0, 0) in boardRoot, so a cell position can be converted through it
    // unchanged.
    return cellLayer->convertToWorldSpace(getCellPos(board, float(pos.row), float(pos.col)));
}

engine::Vec2 MatchGameLayer::getBoardCenter(const Board* board) const {
    return geometry.boardCenter(board);
}

engine::Node* MatchGameLayer::getCellLayer() const {
    return cellLayer;
}
engine::Node* MatchGameLayer::getConveyorLayer() const {
    return conveyorLayer;
}
engine::Node* MatchGameLayer::getMarkerLayer() const {
    return markerLayer;
}

// --- Candies ---

int MatchGameLayer::candyZOrder(const Board* board, int row, bool withBombRise, const CandyKind& kind) const {
    // Smaller row numbers are drawn over larger ones: on a nine-row board with firstRow 0, row 0
    // gets 8 and row 8 gets 0. A bomb in row 8 gets 10 and so covers every ordinary candy; this
    // holds for boards of up to ten rows.
    const int z = board->firstRow + board->rowCount - row - 1;
    return withBombRise && kind.type == CandyType::Bomb ? z + kBombDrawRise : z;
}

// Places a candy on the board, whether it is new, comes from another parent or is already there;
// null is ignored. The candy's row and col are left to the caller. onEnterBoard comes last, when
// position, scale and parent are set.
void MatchGameLayer::addChildCandy(int row, int col, CandySprite* candy, Board* board) {
    if (!candy) return;
    candy->setPosition(geometry.candyPos(board, row, col, candy));
    candy->setScale(nodeScale, nodeScale);
    const int z = candyZOrder(board, row, true, candy->kind);
    if (candy->getParent() == candyClip) {
        candyClip->reorderChild(candy, z);
    } else {
        // Leaving the old parent may drop the last reference, so this one keeps the candy alive
        // until candyClip holds it.
        engine::RefPtr<CandySprite> keep(candy);
        candy->removeFromParent();
        candyClip->addChild(candy, z);
    }
    candy->onEnterBoard(board);
}

CandySprite* MatchGameLayer::showNewCandy(int row, int col, const CandyKind& kind, Board* board) {
    CandySprite* candy = spawnManager->spawnCandySprite(kind, nullptr);
    if (!candy) return nullptr;
    addChildCandy(row, col, candy, board);
    // The cell is stored only after addChildCandy has returned, so onEnterBoard has already run by
    // then.
    candy->row = row;
    candy->col = col;
    return candy;
}

// Shared by the bottom and top candies. Unlike addChildCandy it uses the plain cell position,
// gives bombs no rise and does not call onEnterBoard.
CandySprite* MatchGameLayer::placeLayerCandy(int row, int col, const CandyKind& kind, Board* board,
                                             engine::Node* parent) {
    CandySprite* candy = spawnManager->spawnCandySprite(kind, nullptr);
    if (!candy) return nullptr;
    candy->setPosition(getCellPos(board, float(row), float(col)));
    candy->setScale(nodeScale, nodeScale);
    parent->addChild(candy, candyZOrder(board, row, false, kind));
    candy->row = row;
    candy->col = col;
    return candy;
}

CandySprite* MatchGameLayer::showNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) {
    return placeLayerCandy(row, col, kind, board, bottomClip);
}

CandySprite* MatchGameLayer::showNewTopCandy(int row, int col, const CandyKind& kind, Board* board) {
    return placeLayerCandy(row, col, kind, board, topClip);
}

CandySprite* MatchGameLayer::showNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) {
    CandySprite* candy = spawnManager->spawnCandySprite(kind, nullptr);
    if (!candy) return nullptr;
    candy->setPosition(geometry.candyPos(board, row, col, candy));
    candy->setScale(nodeScale, nodeScale);
    // Ground candies keep the z order they already carry instead of one worked out from the row,
    // and no clip cuts them at the cells' edges.
    groundLayer->addChild(candy, candy->getLocalZOrder());
    candy->row = row;
    candy->col = col;
    return candy;
}

// --- Score labels and effects ---

void MatchGameLayer::showScoreLabel(int score, const engine::Vec2& pos, CandyColor color) {
    if (score <= 0) return;
    engine::Label* label = spawnManager->spawnScoreLabel(score, color);
    if (!label) return;
    const int c = int(color);
    label->setPosition(pos);
    // A colour outside the table falls back to entry 0. The index kCandyColorCount itself is
    // accepted, so the table needs one entry more than that count.
    label->setColor(gCandyColors[c >= 0 && c <= kCandyColorCount ? c : 0]);
    // A label that the factory hands out again may still be tagged as covered from its last
    // showing; without this reset it would never darken.
    label->setTag(kUncoveredScore);
    scoreLayer->addChild(label);
    SpawnManager* factory = spawnManager;
    auto* rise = engine::EaseAction::create(
        engine::MoveBy::create(kScoreRiseTime, {0.0f, geometry.cellSize.height}), engine::TweenType::SineOut);
    auto* fade = engine::Sequence::create(engine::DelayTime::create(kScoreFadeDelay),
                                          engine::FadeOut::create(kScoreFadeTime));
    label->runAction(engine::Sequence::create(engine::Spawn::create(rise, fade),
                                              engine::CallFunc::create([label, factory] {
                                                  // Removing the label may drop its last reference, so
                                                  // it is held until the factory has taken it back.
                                                  engine::RefPtr<engine::Label> keep(label);
                                                  label->removeFromParent();
                                                  factory->returnScoreLabel(label);
                                              })));
}

void MatchGameLayer::recedeCoveredScoreLabels() {
    // Where a cascade's labels meet (new ones, or old ones rising into them), the newest is drawn
    // on top and those it covers darken once, so the numbers never pile into one unreadable heap.
    const auto& labels = scoreLayer->getChildren();
    // Relies on later children being newer. If A, B and C all overlap, B darkens A, C darkens B,
    // and C keeps its full tint.
    for (size_t i = 0; i < labels.size(); ++i) {
        engine::Node* older = labels[i];
        // Without this skip a covered label would darken again on each call: 255 becomes 114, then
        // 51, and soon black.
        if (older->getTag() == kCoveredScore) continue;
        const engine::Rect box = older->getBoundingBox();
        for (size_t j = i + 1; j < labels.size(); ++j) {
            if (!labels[j]->getBoundingBox().intersectsRect(box)) continue;
            // This may refer to the label's own colour; the new colour is fully computed before
            // setColor replaces it.
            const engine::Color3B& tint = older->getColor();
            older->setColor(engine::Color3B(uint8_t(tint.r * kCoveredScoreShade),
                                            uint8_t(tint.g * kCoveredScoreShade),
                                            uint8_t(tint.b * kCoveredScoreShade)));
            older->setTag(kCoveredScore);
            break;
        }
    }
}

void MatchGameLayer::playOnce(engine::Node* node, const std::string& file, const std::string& animation,
                              std::function<void()> onFinished) {
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    // An animation the file lacks plays the whole timeline instead.
    if (animation.empty() || !timeline->playAnimation(animation, false)) timeline->playAll(false);
    // onFinished runs before the node is removed, so it may still use the node.
    timeline->setLastFrameCallback([node, onFinished] {
        if (onFinished) onFinished();
        node->removeFromParent();
    });
    node->runAction(timeline);
}

engine::Node* MatchGameLayer::showEffect(const std::string& file, NodeCallback onCreated,
                                         const std::string& animation, const engine::Vec2& pos,
                                         float rotation, float effectScale, NodeCallback onFinished,
                                         int zOrder) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    // Runs before the placement below, so any position, rotation or scale it sets on the node
    // itself is overwritten.
    if (onCreated) onCreated(node);
    node->setPosition(pos);
    node->setRotation(rotation);
    node->setScale(nodeScale * effectScale);
    playOnce(node, file, animation, [node, onFinished] {
        if (onFinished) onFinished(node);
    });
    effectLayer->addChild(node, zOrder);
    // The node is removed when its animation ends, so a caller that keeps the pointer longer must
    // hold its own reference.
    return node;
}

namespace {

// A null node is ignored and the action is optional. Nothing here removes the node: that is up to
// its action or the caller.
void placeEffect(engine::Node* parent, engine::Node* node, const engine::Vec2& pos, float rotation,
                 float scale, engine::Action* action, int zOrder) {
    if (!node) return;
    node->setPosition(pos);
    node->setRotation(rotation);
    node->setScale(scale);
    if (action) node->runAction(action);
    parent->addChild(node, zOrder);
}

} // namespace

void MatchGameLayer::showEffect(engine::Node* node, const engine::Vec2& pos, float rotation,
                                float effectScale, engine::Action* action, int zOrder) {
    placeEffect(effectLayer, node, pos, rotation, nodeScale * effectScale, action, zOrder);
}

void MatchGameLayer::showBelowEffect(engine::Node* node, const engine::Vec2& pos, float rotation,
                                     float effectScale, engine::Action* action, int zOrder) {
    // This layer lies just under the candies (4 against 5), so the effect shows behind them but
    // over the ground and the conveyor.
    placeEffect(belowEffectLayer, node, pos, rotation, nodeScale * effectScale, action, zOrder);
}

// Sets no position or scale, so the file's own layout counts from the world's origin. The
// controller leaves its pause after a win only through onFinished, so the callback must run even
// when the named animation is lacking.
void MatchGameLayer::showStaticEffect(const std::string& file, const std::string& animation,
                                      std::function<void()> onFinished) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    screenEffectLayer->addChild(node);
    playOnce(node, file, animation, std::move(onFinished));
}

// worldPos and size are written only when the result is true. An icon without a parent is refused,
// because its world scale is taken from that parent.
bool MatchGameLayer::getGoalIcon(int targetIndex, engine::Vec2& worldPos, engine::Size& size) const {
    if (!scene || targetIndex < 0 || targetIndex >= TargetBar::kItemCount) return false;
    const TargetItem& item = scene->targetBar.items[targetIndex];
    if (!item.icon || !item.icon->getParent()) return false;
    worldPos = scene->targetBar.getIconWorldPos(targetIndex);
    // Turns the icon's size into world units: a width of 40 under a parent with world scale 1.5
    // gives 60.
    const float toWorld = pro::Util::getWorldScale(item.icon->getParent());
    const engine::Size shown = item.getIconSize();
    size = engine::Size(shown.width * toWorld, shown.height * toWorld);
    return true;
}

engine::Node* MatchGameLayer::getFlightLayer() const {
    // Null when the layer was made without a scene, so callers must check before adding to it.
    return scene ? scene->effectNode : nullptr;
}
