/*
 * Builds the root node over the design area and picks the name that scene-change reports show for
 * it.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleaseIf(scene, scene->init());
}

bool Scene::init() {
    coverDesignArea();
    return true;
}

std::string Scene::getDisplayName() const {
    if (!getName().empty() || getChildren().empty()) return getName();
    return getChildren().front()->getName();
}

} // namespace engine
