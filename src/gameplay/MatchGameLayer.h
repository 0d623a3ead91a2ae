#pragma once

#include "board/IBoardView.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "pro/ScaledLayer.h"

namespace engine {
class ClippingNode;
class Layer;
} // namespace engine

class GamePlayScene;
class Level;
class SpawnManager;

// The centre of the 720 by 1280 design area.
extern const engine::Vec2 gMatchCenterPos;

// The playing layer of a level. This half is its views: the stack of layers in which cells, candies,
// effects and score labels are drawn, the geometry that turns a board cell into a point, and the
// services through which boards and candies place candies, play effects and float scores.
class MatchGameLayer : public pro::ScaledLayer, public IBoardView {
public:
    // Boards of one level are stacked this many rows apart.
    static constexpr int kBoardRowSpacing = 13;

    static MatchGameLayer* createWithLevel(Level* level, GamePlayScene* scene);
    virtual bool initWithLevel(Level* level, GamePlayScene* scene);

    // --- IBoardView ---
    engine::Vec2 getCellPos(const Board* board, float row, float col) const override;
    engine::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const override;
    engine::Size getCellSize() const override { return cellSize; }
    float getBoardScale() const override { return scale; }
    float getNodeScale() const override { return nodeScale; }
    engine::Node* getCellLayer() const override;
    engine::Node* getConveyorLayer() const override;
    engine::Node* getMarkerLayer() const override;

    void addChildCandy(int row, int col, CandySprite* candy, Board* board) override;
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) override;

    void showScoreLabel(int score, const engine::Vec2& pos, CandyColor color) override;
    using IBoardView::showEffect;
    engine::Node* showEffect(const std::string& file, NodeCallback onCreated, const std::string& animation,
                             const engine::Vec2& pos, float rotation, float scale, NodeCallback onFinished,
                             int zOrder) override;
    void showEffect(engine::Node* node, const engine::Vec2& pos, float rotation, float scale,
                    engine::Action* action, int zOrder) override;
    void showBelowEffect(engine::Node* node, const engine::Vec2& pos, float rotation, float scale,
                         engine::Action* action, int zOrder) override;
    void showStaticEffect(const std::string& file, const std::string& animation,
                          std::function<void()> onFinished) override;
    // The goal bar and the effect node belong to the gameplay scene: without one there is no icon
    // to fly to and no flight layer.
    bool getGoalIcon(int targetIndex, engine::Vec2& worldPos, engine::Size& size) const override;
    engine::Node* getFlightLayer() const override;

    // The centre of a board's bounds, in the board root's space.
    engine::Vec2 getBoardCenter(const Board* board) const;

    Level* level = nullptr;
    GamePlayScene* scene = nullptr;
    SpawnManager* spawnManager = nullptr;
    engine::Node* boardRoot = nullptr;
    engine::Layer* cellLayer = nullptr;
    engine::Layer* groundLayer = nullptr;
    engine::Layer* bottomHolder = nullptr;
    engine::Layer* conveyorLayer = nullptr;
    engine::Layer* markerLayer = nullptr;
    engine::Layer* belowEffectLayer = nullptr;
    engine::Layer* candyHolder = nullptr;
    engine::Layer* topHolder = nullptr;
    engine::Layer* effectLayer = nullptr;
    engine::Layer* scoreLayer = nullptr;
    engine::ClippingNode* bottomClip = nullptr;
    engine::ClippingNode* candyClip = nullptr;
    engine::ClippingNode* topClip = nullptr;
    engine::Layer* screenEffectLayer = nullptr;
    float scale = 1.0f;
    float nodeScale = 1.0f;
    engine::Size cellSize = gMatchDefCellSize;
    engine::Size scaledCellSize = gMatchDefCellSize;
    engine::Vec2 origin;

protected:
    MatchGameLayer() = default;
    void onEnter() override;

private:
    void buildViews();
    void placeScreenEffectLayer();
    // The z-order of a placed candy: lower rows under upper ones, bombs over everything.
    int candyZOrder(const Board* board, int row, bool withBombRise, const CandyKind& kind) const;
    engine::Vec2 candyPos(const Board* board, int row, int col, const CandySprite* candy) const;
    CandySprite* placeLayerCandy(int row, int col, const CandyKind& kind, Board* board, engine::Node* parent);
    void playOnce(engine::Node* node, const std::string& file, const std::string& animation,
                  std::function<void()> onFinished);
};
