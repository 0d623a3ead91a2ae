#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleaseIf(layer, layer->init());
}

bool Layer::init() {
    setContentSize(Director::getInstance().getDesignResolutionSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPositionIsOrigin(true);
    return true;
}

} // namespace engine
