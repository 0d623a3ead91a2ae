#pragma once

#include "engine/scene/Scene.h"

// A fresh scene whose only child is a new layer of type L (made by L::create()); null when either
// cannot be made.
template <typename L> engine::Scene* makeLayerScene() {
    engine::Scene* scene = engine::Scene::create();
    L* layer = L::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}
