#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The title screen: its layout with a looping animation and the Play button.
class StartScene : public engine::Layer {
public:
    static constexpr float kFadeTime = 1.0f;

    static engine::Scene* createScene();
    static StartScene* create();
    bool init() override;

    // What the Play button does.
    void onPlay();

protected:
    StartScene() = default;
};
