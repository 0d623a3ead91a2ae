#pragma once

#include "gameplay/MatchGameLayer.h"

// The simulator's playing layer: the rules' view that shows nothing. Candies still stand in its
// layers (their moves and delays still run on the engine's actions) and the boards are panned into
// place, where the autoplay player's finger finds them, but no score label floats, no picture of
// a blast is built and no bonus flight is drawn. An effect the rules wait for keeps its
// timeline, on a node without pictures, so the wait ends on the very frame it ends on screen.
class QuietMatchLayer : public MatchGameLayer {
public:
    static QuietMatchLayer* create();

    void showBonusFlight(CandySprite*, float) override {}
    void showBonusBurst(Board*, const pro::IntVec2&) override {}
    void showScoreLabel(int, const engine::Vec2&, CandyColor) override {}
    bool showsPictures() const override { return false; }
    using MatchGameLayer::showEffect;
    engine::Node* showEffect(const std::string& file, NodeCallback onCreated, const std::string& animation,
                             const engine::Vec2& pos, float rotation, float scale, NodeCallback onFinished,
                             int zOrder) override;
    void showStaticEffect(const std::string& file, const std::string& animation,
                          std::function<void()> onFinished) override;
    // The scene has no goal bar here; each goal of the level has its icon on the bar in play.
    bool getGoalIcon(int targetIndex, engine::Vec2& worldPos, engine::Size& size) const override;

private:
    QuietMatchLayer() = default;
};
