#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "gameplay/IMatchView.h"
#include "gameplay/MatchController.h"
#include "gameplay/MatchGeometry.h"
#include "level/Vocabulary.h"
#include "pro/IntVec2.h"
#include "pro/List.h"
#include "pro/Popup.h"
#include "pro/ScaledLayer.h"

namespace engine {
class ClippingNode;
class Event;
class Layer;
class Touch;
} // namespace engine

class CandySource;
class GamePlayScene;
class Level;
class SpawnManager;

// The centre of the 720 by 1280 design area.
extern const engine::Vec2 gMatchCenterPos;

// The playing layer of a level: the view of its match controller, which it owns. It is the stack of
// layers in which cells, candies, effects and score labels are drawn, the geometry that turns a
// board cell into a point, and the services through which boards and candies place candies, play
// effects and float scores (MatchGameLayer.cpp); it pans over the boards, shows the bonus flights
// and hands the finger's touches and the frame to the controller (MatchGameLayerPlay.cpp). It
// never changes the rules.
class MatchGameLayer : public pro::ScaledLayer, public IMatchView {
public:
    // The per-frame step's name among this layer's scheduled callbacks.
    static constexpr const char* kStepKey = "match_step";

    // An empty layer; initWithLevel makes it a level's playing layer.
    static MatchGameLayer* create();
    // Only the views and a controller with no boards: for screens and tests that place boards
    // themselves.
    static MatchGameLayer* createViews(Level* level, GamePlayScene* scene);
    // The views, then the controller's boards, filled with their starting candies.
    // random: the rules' generator of this game (null: the session's).
    bool initWithLevel(Level* level, GamePlayScene* scene, pro::RulesRandom* random = nullptr);
    virtual bool initViews(Level* level, GamePlayScene* scene, pro::RulesRandom* random);
    ~MatchGameLayer() override;

    // The rules of the level shown.
    MatchController& controller() { return *match; }
    const MatchController& controller() const { return *match; }

    // --- IMatchView ---
    engine::Vec2 toBoardPoint(const engine::Vec2& scenePos) const override;
    pro::IntVec2 getTouchCell(const Board* board, const engine::Vec2& scenePos) const override;
    engine::Vec2 getBoardCenter(const Board* board) const override;
    void setBoardCellsVisible(Board* board, bool visible) override;
    void lookAt(const Board* board) override;
    void pan(const std::vector<PanLeg>& legs) override;
    void showBonusFlight(CandySprite* candy, float seconds) override;
    void showBonusBurst(Board* board, const pro::IntVec2& cell) override;

    // --- IBoardView ---
    engine::Vec2 getCellPos(const Board* board, float row, float col) const override;
    engine::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const override;
    engine::Size getCellSize() const override { return geometry.cellSize; }
    float getBoardScale() const override { return scale; }
    float getNodeScale() const override { return nodeScale; }
    engine::Node* getCellLayer() const override;
    engine::Node* getConveyorLayer() const override;
    engine::Node* getMarkerLayer() const override;

    void addChildCandy(int row, int col, CandySprite* candy, Board* board) override;
    CandySprite* showNewCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* showNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* showNewTopCandy(int row, int col, const CandyKind& kind, Board* board) override;
    CandySprite* showNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) override;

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
    MatchGeometry geometry;

protected:
    MatchGameLayer() = default;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // Plays a layout file's timeline once on node, which it removes at the end.
    void playOnce(engine::Node* node, const std::string& file, const std::string& animation,
                  std::function<void()> onFinished);

private:
    void listenToTouches();

    std::unique_ptr<MatchController> match;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;

    // --- Views (MatchGameLayer.cpp) ---
    void buildViews();
    void placeScreenEffectLayer();
    // The z-order of a placed candy: lower rows under upper ones, bombs over everything.
    int candyZOrder(const Board* board, int row, bool withBombRise, const CandyKind& kind) const;
    CandySprite* placeLayerCandy(int row, int col, const CandyKind& kind, Board* board, engine::Node* parent);
    // Each frame: darkens the floating score labels that a newer one covers.
    void recedeCoveredScoreLabels();
};
