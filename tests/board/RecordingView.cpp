/*
 * Lets a board run on bare nodes: it gives candies a place and a drawing order, and keeps a list
 * of the labels and effects asked for. Candies come from the board's own spawner, are placed
 * through getCellPos and go into the layer that fits their kind. Effects, whether made from a file
 * name or handed in as nodes, are noted in shown, which code here appends to and does not trim.
 * The rules' clock advances from the Director once the view is running in a scene.
 */
#include "board/RecordingView.h"

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "level/Vocabulary.h"

namespace {

// Boards of one level are stacked this many rows apart, as on the playing layer.
constexpr int kBoardRowSpacing = 13;
// Bombs are drawn over the plain candies of their row.
constexpr int kBombDrawRise = 10;

// Upper rows are drawn over lower ones. With firstRow 0 and rowCount 9, row 0 gets 8 and row 8
// gets 0; a bomb in row 8 gets 10 and so also covers the plain candies of the rows above it.
int zOrderOf(const Board* board, int row, bool withBombRise, const CandyKind& kind) {
    const int z = board->firstRow + board->rowCount - row - 1;
    return withBombRise && kind.type == CandyType::Bomb ? z + kBombDrawRise : z;
}

} // namespace

// The constructor is private, so views are made here; the result of init decides what
// autoreleaseIf hands back.
RecordingView* RecordingView::create() {
    auto* view = new RecordingView();
    return engine::autoreleaseIf(view, view->init());
}

// The order of the list is the drawing order, from cellLayer at 0 to effectLayer at 8, so moving a
// name changes what covers what. flightLayer is not made here and stays null until a test sets it.
bool RecordingView::init() {
    if (!engine::Node::init()) return false;
    int z = 0;
    for (engine::Node** layer : {&cellLayer, &conveyorLayer, &groundLayer, &bottomLayer, &markerLayer,
                                 &belowEffectLayer, &candyLayer, &topLayer, &effectLayer})
        *layer = addLayer(z++);
    // The follower is registered under this, the same key the destructor uses to remove it. The
    // clock stands still while the view is not running.
    engine::Director::getInstance().addActionsFollower(this, [this](float dt) {
        if (isRunning()) rulesClock.advance(dt);
    });
    return true;
}

// The follower's lambda holds a bare this, so without the removal the Director would call into a
// destroyed view on a later frame.
RecordingView::~RecordingView() {
    engine::Director::getInstance().removeActionsFollower(this);
}

engine::Node* RecordingView::addLayer(int zOrder) {
    engine::Node* layer = engine::Node::create();
    addChild(layer, zOrder);
    return layer;
}

// --- Geometry ---

engine::Vec2 RecordingView::getCellPos(const Board* board, float row, float col) const {
    // Boards share one row axis: row 2 of the board with index 1 is row 13 + 2 = 15, at y = -15
    // cell heights, since rows grow downwards. A null board counts as index 0.
    const float rows = float(kBoardRowSpacing * (board ? board->index : 0)) + row;
    return {gMatchDefCellSize.width * col, -gMatchDefCellSize.height * rows};
}

engine::Vec2 RecordingView::getCellWorldPos(const Board* board, const pro::IntVec2& pos) const {
    return cellLayer->convertToWorldSpace(getCellPos(board, float(pos.row), float(pos.col)));
}

engine::Size RecordingView::getCellSize() const {
    return gMatchDefCellSize;
}

// --- Candies ---

void RecordingView::addChildCandy(int row, int col, CandySprite* candy, Board* board) {
    if (!candy) return;
    // A candy of several cells is centred on the area it covers, with (row, col) as its top left
    // cell: a 2 by 2 candy at (3, 4) is placed at (3.5, 4.5).
    const pro::IntVec2 size = candy->getCandySize();
    candy->setPosition(
        getCellPos(board, float(row) + float(size.row - 1) / 2.0f, float(col) + float(size.col - 1) / 2.0f));
    const int z = zOrderOf(board, row, true, candy->kind);
    // A candy already in this layer is only reordered, which spares it from leaving and
    // re-entering the scene.
    if (candy->getParent() == candyLayer) {
        candyLayer->reorderChild(candy, z);
    } else {
        // The parent may hold the last reference, so keep holds the candy alive between removal
        // and adding.
        engine::RefPtr<CandySprite> keep(candy);
        candy->removeFromParent();
        candyLayer->addChild(candy, z);
    }
    // As the playing layer does: a candy shown is entered, so that it finds its neighbours.
    candy->onEnterBoard(board);
}

CandySprite* RecordingView::spawn(const CandyKind& kind, Board* board) {
    // A null board gives a null candy, which the show methods pass on to their caller.
    return board ? board->context.spawner->spawnCandySprite(kind, nullptr) : nullptr;
}

CandySprite* RecordingView::showNewCandy(int row, int col, const CandyKind& kind, Board* board) {
    CandySprite* candy = spawn(kind, board);
    if (!candy) return nullptr;
    addChildCandy(row, col, candy, board);
    candy->row = row;
    candy->col = col;
    return candy;
}

// Unlike addChildCandy, this does not centre by size, gives bombs no rise and does not call
// onEnterBoard.
CandySprite* RecordingView::placeLayerCandy(int row, int col, const CandyKind& kind, Board* board,
                                            engine::Node* parent) {
    CandySprite* candy = spawn(kind, board);
    if (!candy) return nullptr;
    candy->setPosition(getCellPos(board, float(row), float(col)));
    parent->addChild(candy, zOrderOf(board, row, false, kind));
    candy->row = row;
    candy->col = col;
    return candy;
}

CandySprite* RecordingView::showNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) {
    return placeLayerCandy(row, col, kind, board, bottomLayer);
}

CandySprite* RecordingView::showNewTopCandy(int row, int col, const CandyKind& kind, Board* board) {
    return placeLayerCandy(row, col, kind, board, topLayer);
}

CandySprite* RecordingView::showNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) {
    CandySprite* candy = spawn(kind, board);
    if (!candy) return nullptr;
    const pro::IntVec2 size = candy->getCandySize();
    candy->setPosition(
        getCellPos(board, float(row) + float(size.row - 1) / 2.0f, float(col) + float(size.col - 1) / 2.0f));
    // Ground candies keep the z order they were spawned with instead of one worked out from their
    // row.
    groundLayer->addChild(candy, candy->getLocalZOrder());
    candy->row = row;
    candy->col = col;
    return candy;
}

// --- Score labels and effects ---

void RecordingView::showScoreLabel(int score, const engine::Vec2& pos, CandyColor color) {
    // Scores of zero or less leave no entry, so a test that looks for a label finds none.
    if (score > 0) labels.push_back({score, pos, color});
}

engine::Node* RecordingView::showEffect(const std::string& file, NodeCallback onCreated,
                                        const std::string& animation, const engine::Vec2& pos, float rotation,
                                        float scale, NodeCallback onFinished, int zOrder) {
    engine::Node* node = engine::Node::create();
    // onCreated runs before the placement, so a position, rotation or scale it sets is overwritten
    // by the arguments.
    if (onCreated) onCreated(node);
    node->setPosition(pos);
    node->setRotation(rotation);
    node->setScale(scale);
    // effectSeconds is read now, so changing it affects later effects only. onFinished runs before
    // RemoveSelf and so still finds the node in its layer.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(effectSeconds),
                                             engine::CallFunc::create([node, onFinished] {
                                                 if (onFinished) onFinished(node);
                                             }),
                                             engine::RemoveSelf::create()));
    effectLayer->addChild(node, zOrder);
    shown.push_back({file, animation, node, pos, rotation, scale, zOrder, false, false});
    return node;
}

void RecordingView::record(engine::Node* node, const engine::Vec2& pos, float rotation, float scale,
                           engine::Action* action, int zOrder, bool below) {
    // The note is taken before the null check, so a request with a null node is still listed.
    shown.push_back({"", "", node, pos, rotation, scale, zOrder, below, action != nullptr});
    if (!node) return;
    node->setPosition(pos);
    node->setRotation(rotation);
    node->setScale(scale);
    if (action) node->runAction(action);
    (below ? belowEffectLayer : effectLayer)->addChild(node, zOrder);
}

void RecordingView::showEffect(engine::Node* node, const engine::Vec2& pos, float rotation, float scale,
                               engine::Action* action, int zOrder) {
    record(node, pos, rotation, scale, action, zOrder, false);
}

void RecordingView::showBelowEffect(engine::Node* node, const engine::Vec2& pos, float rotation, float scale,
                                    engine::Action* action, int zOrder) {
    record(node, pos, rotation, scale, action, zOrder, true);
}

void RecordingView::showStaticEffect(const std::string& file, const std::string& animation,
                                     std::function<void()> onFinished) {
    showEffect(
        file, {}, animation, {0.0f, 0.0f}, 0.0f, 1.0f,
        [onFinished](engine::Node*) {
            if (onFinished) onFinished();
        },
        0);
}

bool RecordingView::getGoalIcon(int, engine::Vec2& worldPos, engine::Size& size) const {
    // Both outputs are written even when the result is false, and the same icon is given for any
    // goal index.
    worldPos = iconPos;
    size = iconSize;
    return flightLayer != nullptr;
}

// Finished effects still count. Nodes handed in ready-made are noted under an empty name, so they
// do not add to the count of a named file.
int RecordingView::countFile(const std::string& file) const {
    int n = 0;
    for (const Shown& s : shown)
        n += s.file == file;
    return n;
}
