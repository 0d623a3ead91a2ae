#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class LoadingBar;
}

// The first scene: the splash layout with a loading bar while the sprite sheets load, then the
// start scene.
class SplashScene : public engine::Layer {
public:
    static constexpr float kTickInterval = 0.2f;
    static constexpr float kLoadDelay = 0.1f;
    static constexpr float kFadeTime = 0.3f;
    static constexpr int kSheetCount = 8;
    static const char* const kSheetFiles[kSheetCount];

    static engine::Scene* createScene();
    static SplashScene* create();
    bool init() override;

    // Loads every sprite sheet and the sounds at once, on the main thread.
    void loadPlistFiles();
    // What loadPlistFiles loads, for a start that skips the splash.
    static void loadResources();
    // One tick of the bar's progress; leaves for the start scene once it is full and all is loaded.
    void updateLoad(float dt);

    engine::LoadingBar* loadingBar = nullptr;
    int counter = 0;
    bool loaded = false;

protected:
    SplashScene() = default;

private:
    // The progress shown; kept here so the scene also moves on with a layout that lacks the bar.
    int _percent = 0;
};
