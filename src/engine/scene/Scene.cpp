#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleaseIf(scene, scene->init());
}

bool Scene::init() {
    setContentSize(Director::getInstance().getDesignResolutionSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPositionIsOrigin(true);
    return true;
}

std::string Scene::getDisplayName() const {
    if (!getName().empty() || getChildren().empty()) return getName();
    return getChildren().front()->getName();
}

} // namespace engine
