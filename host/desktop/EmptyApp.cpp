/*
 * Creates one named scene and hands it to the director, reporting a failed start if there is no
 * scene.
 */
#include "EmptyApp.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

bool EmptyApp::applicationDidFinishLaunching() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return false;
    scene->setName("EmptyScene");
    engine::Director::getInstance().runWithScene(scene);
    return true;
}
