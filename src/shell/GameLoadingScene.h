#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The loading pictures; one is drawn at random behind the loading scene.
inline constexpr int kLoadingHintCount = 3;
extern const char* szLoadingHintNames[kLoadingHintCount];

// A short loading screen that hands over to the level map after kShowTime seconds. No scene
// switches to it; it is reached through createScene().
class GameLoadingScene : public engine::Layer {
public:
    static constexpr float kShowTime = 1.5f;
    static constexpr float kFadeTime = 0.5f;

    static engine::Scene* createScene();
    static GameLoadingScene* create();
    bool init() override;
    void update(float dt) override;

    float elapsed = 0.0f;

protected:
    GameLoadingScene() = default;
};
