#pragma once

#include "board/BoardFixture.h"
#include "engine/render/ClippingNode.h"
#include "gameplay/MatchGameLayer.h"

// A playing layer whose goal bar is a fixed icon, so collected candies have somewhere to fly.
class GoalBarView : public MatchGameLayer {
public:
    static GoalBarView* create(Level* level) {
        auto* view = new GoalBarView();
        return engine::autoreleaseIf(view, view->initViews(level, nullptr, nullptr));
    }
    bool getGoalIcon(int, engine::Vec2& worldPos, engine::Size& size) const override {
        worldPos = iconPos;
        size = iconSize;
        return true;
    }
    engine::Node* getFlightLayer() const override { return flightLayer; }

    engine::Vec2 iconPos{600.0f, 1200.0f};
    engine::Size iconSize{60.0f, 60.0f};
    engine::Node* flightLayer = nullptr;
};

// The board fixture shown on the playing layer's own views, with the generated pictures: for tests
// of what the layer draws. Skipped without the asset tree.
class LayerFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (!pictures) GTEST_SKIP() << kNoPictures;
    }

    void makeLayer(bool withGoalBar = false) override {
        if (withGoalBar) {
            auto* view = GoalBarView::create(level.get());
            view->flightLayer = engine::Layer::create();
            scene->addChild(view->flightLayer, 4);
            goalBar = view;
            layer = view;
        } else {
            layer = MatchGameLayer::createViews(level.get(), nullptr);
        }
        scene->addChild(layer, 2);
    }
    IBoardView* boardView() override { return layer; }
    RulesClock* boardClock() override { return &layer->controller().getClock(); }
    // The turn as the layer's own controller keeps it.
    ITurnLedger* boardTurns() override { return &layer->controller(); }

    MatchGameLayer* layer = nullptr;
    GoalBarView* goalBar = nullptr;
};
