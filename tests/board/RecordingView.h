#pragma once

#include <string>
#include <vector>

#include "board/IBoardView.h"
#include "board/ITurnLedger.h"
#include "board/RulesClock.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// The smallest screen a board can be played on: plain nodes for the drawing layers, the playing
// layer's cell geometry, and a note of every score label and effect the board or a candy asks for.
// It reads no picture or layout file, so the rules run without an asset tree. An effect played from
// a file is an empty node whose end comes effectSeconds later. It keeps the turn's state as the
// match controller does and steps the rules' clock after the actions of every frame.
class RecordingView : public engine::Node, public IBoardView, public ITurnLedger {
public:
    struct Shown {
        std::string file;                  // "" for an existing node
        std::string animation;             // of a file
        engine::RefPtr<engine::Node> node; // held: effects remove themselves when done
        engine::Vec2 pos;
        float rotation;
        float scale;
        int zOrder;
        bool below;
        bool withAction;
    };
    struct Label {
        int score;
        engine::Vec2 pos;
        CandyColor color;
    };

    static RecordingView* create();
    ~RecordingView() override;

    // --- IBoardView ---
    engine::Vec2 getCellPos(const Board* board, float row, float col) const override;
    engine::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const override;
    engine::Size getCellSize() const override;
    float getBoardScale() const override { return 1.0f; }
    float getNodeScale() const override { return 1.0f; }
    engine::Node* getCellLayer() const override { return cellLayer; }
    engine::Node* getConveyorLayer() const override { return conveyorLayer; }
    engine::Node* getMarkerLayer() const override { return markerLayer; }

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
    // A goal bar is shown once the test gives a flight layer.
    bool getGoalIcon(int targetIndex, engine::Vec2& worldPos, engine::Size& size) const override;
    engine::Node* getFlightLayer() const override { return flightLayer; }

    int getTurnCount() const override { return turnCount; }
    bool isBoosterRunning() const override { return boosterRunning; }
    void setBoosterRunning(bool running) override { boosterRunning = running; }
    int raiseCascadeCount() override { return ++cascadeCount; }
    void addTurnScore(int points) override { turnScore += points; }

    // How many times a file's effect was asked for.
    int countFile(const std::string& file) const;

    engine::Node* cellLayer = nullptr;
    engine::Node* conveyorLayer = nullptr;
    engine::Node* markerLayer = nullptr;
    engine::Node* groundLayer = nullptr;
    engine::Node* bottomLayer = nullptr;
    engine::Node* belowEffectLayer = nullptr;
    engine::Node* candyLayer = nullptr;
    engine::Node* topLayer = nullptr;
    engine::Node* effectLayer = nullptr;
    engine::Node* flightLayer = nullptr;
    engine::Vec2 iconPos{600.0f, 1200.0f};
    engine::Size iconSize{60.0f, 60.0f};
    float effectSeconds = 0.5f;
    RulesClock rulesClock;

    int turnCount = 0;
    int cascadeCount = 0;
    int turnScore = 0;
    bool boosterRunning = false;

    std::vector<Label> labels;
    // Files and nodes shown, in order.
    std::vector<Shown> shown;

private:
    RecordingView() = default;
    bool init() override;
    engine::Node* addLayer(int zOrder);
    CandySprite* spawn(const CandyKind& kind, Board* board);
    CandySprite* placeLayerCandy(int row, int col, const CandyKind& kind, Board* board, engine::Node* parent);
    void record(engine::Node* node, const engine::Vec2& pos, float rotation, float scale,
                engine::Action* action, int zOrder, bool below);
};
