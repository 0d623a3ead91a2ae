#pragma once

#include <cstdint>
#include <functional>

#include "board/GameContext.h"
#include "board/IBoardView.h"
#include "board/RulesClock.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/event/EventListenerTouchOneByOne.h"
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

// The phase of the level in play.
enum class PlayPhase : int32_t {
    Idle = 0,       // created, nothing started
    Intro = 1,      // the boards are presented and the goals dialog is open
    StartItems = 2, // the goals dialog has closed; the board applies the boosters chosen before
    Playing = 3,    // the player may act
    Bonus = 4,      // the win celebration has ended; the bonus phase runs
};

// The centre of the 720 by 1280 design area.
extern const engine::Vec2 gMatchCenterPos;

// The playing layer of a level. Its view half is the stack of layers in which cells, candies, effects
// and score labels are drawn, the geometry that turns a board cell into a point, and the services
// through which boards and candies place candies, play effects and float scores
// (MatchGameLayer.cpp). Its control half owns the level's boards and spawners, turns a finger drag
// into a swap and runs the level once per frame: the presentation, play, the turn cycle, hints and
// reshuffles, board changes, the win or the loss and the bonus phase (MatchGameLayerPlay.cpp,
// MatchGameLayerEnd.cpp).
class MatchGameLayer : public pro::ScaledLayer, public IBoardView {
public:
    // Boards of one level are stacked this many rows apart.
    static constexpr int kBoardRowSpacing = 13;
    // Idle seconds before a hint, and between two showings of the gravity map.
    static constexpr float kHintDelay = 3.0f;
    static constexpr float kGravityMapDelay = 5.0f;
    // The per-frame step's name among this layer's scheduled callbacks.
    static constexpr const char* kStepKey = "match_step";

    // An empty layer; initWithLevel makes it a level's playing layer.
    static MatchGameLayer* create();
    // Only the views, with no boards: for screens and tests that place boards themselves.
    static MatchGameLayer* createViews(Level* level, GamePlayScene* scene);
    // The views, then one board per board of the level, filled with their starting candies.
    bool initWithLevel(Level* level, GamePlayScene* scene);
    virtual bool initViews(Level* level, GamePlayScene* scene);
    ~MatchGameLayer() override;

    // --- Control ---
    // Presents the boards, opens the goals dialog and calls onStarted once it has closed.
    void startLevel(std::function<void()> onStarted);
    // The per-frame step of the level (scheduled once the layer is in its scene).
    void step(float dt);
    // The current board is at rest (true without a board).
    bool checkQuiet() const;
    // A booster may be applied now.
    bool canUseBooster(BoosterType type) const;
    // Applies a booster the scene has aimed at first; false (nothing happens) when not allowed now.
    bool useBooster(BoosterType type, CandySprite* first, CandySprite* second, std::function<void()> onDone);
    // The touch handlers (positions in scene coordinates); public for the autoplay player's checks.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The cell under a point of the scene, in the current board's rows (may be off the grid).
    pro::IntVec2 getTouchCell(const engine::Vec2& scenePos) const;
    // Whether a touch would be heard now: in play, unpaused, and the board idle and quiet.
    bool acceptsInput() const;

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

    // --- The turn cycle's state, for the board ---
    int getTurnCount() const override { return turnCount; }
    bool isBoosterRunning() const override { return boosterRunning; }
    void setBoosterRunning(bool running) override { boosterRunning = running; }
    int raiseCascadeCount() override { return ++cascadeCount; }
    void addTurnScore(int points) override { turnScore += points; }

    // The centre of a board's bounds, in the board root's space.
    engine::Vec2 getBoardCenter(const Board* board) const;

    // What the game of this layer reaches: its level, factory, generator, flags and counters.
    GameContext context;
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

    // The timed rule events of this game, stepped right after the actions of every update.
    RulesClock rulesClock;
    pro::List<Board*> boards;
    Board* currentBoard = nullptr;
    int currentBoardIndex = 0;
    pro::List<CandySource*> sources;
    PlayPhase phase = PlayPhase::Idle;
    bool startItemsApplied = false;
    float tickAccumulator = 0.0f;
    float hintTimer = 0.0f;
    float gravityMapTimer = 0.0f;
    float bonusTimer = 0.0f;
    int bonusStep = 0;
    int turnCount = 0;
    bool userActed = false;
    bool turnPrepared = false;
    int turnScore = 0;
    int cascadeCount = 0;
    bool boosterRunning = false;
    bool boosterSelecting = false;
    engine::Vec2 touchStart;
    pro::IntVec2 touchCell;
    CandySprite* selectedCandy = nullptr;
    CandySprite* targetCandy = nullptr;
    // Valid swaps made in this attempt (the trace's move number).
    int movesMade = 0;
    // Moves left when the win was decided, before the bonus turned them into points.
    int movesLeftAtWin = 0;

protected:
    MatchGameLayer() = default;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

private:
    // --- Control (MatchGameLayerPlay.cpp) ---
    void buildBoards();
    void showAllBoards();
    void afterPresentation();
    void applyStartItems();
    void showTutorialStep();
    void playTurn(float dt);
    void waitForPlayer(float dt);
    void onNewTurnStart();
    void swapSelected(const engine::Vec2& at);
    void clearSelection();
    bool inputBlocked() const;
    engine::Vec2 toBoardRoot(const engine::Vec2& scenePos) const;
    void setBoardCellsVisible(Board* board, bool visible);
    void enableBoard(Board* board, bool enable);
    bool changeBoard();
    // --- The end of the level (MatchGameLayerEnd.cpp) ---
    bool checkGameEnd();
    void onCelebrationDone();
    // Whether this win is the level's first: its bonus pays coins.
    bool isFirstWin() const;
    void startBonusTime();
    void stepBonusTime(float dt);
    void convertMovesToSpecials();
    void bonusHit(CandySprite* candy);
    void fireSpecials();

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    std::function<void()> startedListener;

    // --- Views (MatchGameLayer.cpp) ---
    void buildViews();
    void placeScreenEffectLayer();
    // The z-order of a placed candy: lower rows under upper ones, bombs over everything.
    int candyZOrder(const Board* board, int row, bool withBombRise, const CandyKind& kind) const;
    engine::Vec2 candyPos(const Board* board, int row, int col, const CandySprite* candy) const;
    CandySprite* placeLayerCandy(int row, int col, const CandyKind& kind, Board* board, engine::Node* parent);
    void playOnce(engine::Node* node, const std::string& file, const std::string& animation,
                  std::function<void()> onFinished);
    // Each frame: darkens the floating score labels that a newer one covers.
    void recedeCoveredScoreLabels();
};
