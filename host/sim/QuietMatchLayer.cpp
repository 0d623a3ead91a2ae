/*
 * Replaces the visible effects of the playing layer with what the rules can wait for: an effect
 * with a listener runs its timeline on a node without pictures and then calls back.
 */
#include "QuietMatchLayer.h"

#include "engine/scene/Layer.h"
#include "gameplay/GamePlayScene.h"
#include "level/Level.h"

#include <algorithm>

QuietMatchLayer* QuietMatchLayer::create() {
    auto* layer = new QuietMatchLayer();
    // The qualified call runs ScaledLayer's init itself, whatever classes below it override.
    return engine::autoreleaseIf(layer, layer->pro::ScaledLayer::init());
}

engine::Node* QuietMatchLayer::showEffect(const std::string& file, NodeCallback, const std::string& animation,
                                          const engine::Vec2& pos, float, float, NodeCallback onFinished,
                                          int zOrder) {
    // Only its end can matter to the rules; without a listener the effect is a picture alone.
    if (!onFinished) return nullptr;
    // onCreated is not called here, and rotation and scale are ignored.
    engine::Node* node = engine::Node::create();
    node->setPosition(pos);
    playOnce(node, file, animation, [node, onFinished] { onFinished(node); });
    effectLayer->addChild(node, zOrder);
    return node;
}

bool QuietMatchLayer::getGoalIcon(int targetIndex, engine::Vec2& worldPos, engine::Size& size) const {
    // scene is tested before level is read, and kItemCount caps the goals; each valid goal gets
    // the same place and size.
    if (!scene || targetIndex < 0 || targetIndex >= std::min(level->info.targetCount, TargetBar::kItemCount))
        return false;
    worldPos = gMatchCenterPos;
    size = gMatchDefCellSize;
    return true;
}

void QuietMatchLayer::showStaticEffect(const std::string& file, const std::string& animation,
                                       std::function<void()> onFinished) {
    // Unlike showEffect(), this plays the timeline even without a listener.
    engine::Node* node = engine::Node::create();
    screenEffectLayer->addChild(node);
    playOnce(node, file, animation, std::move(onFinished));
}
