#pragma once

#include "engine/platform/Application.h"

class BoosterManager;
class GameData;

namespace pro {
class LevelManager;
class Localization;
class ThemeManager;
} // namespace pro

// The long-lived managers, created by GameApp::initialize() and deleted with the application.
extern pro::LevelManager* s_LevelManager;
extern GameData* s_GameData;
extern pro::Localization* s_Localization;
extern pro::ThemeManager* s_ThemeManager;
extern BoosterManager* s_BoosterManager;

// The game's application object: the host makes one, then calls the launch hook once and the
// background and foreground hooks as the platform reports them.
class GameApp : public engine::Application {
public:
    GameApp() = default;
    // Deletes the managers, in the order they depend on each other.
    ~GameApp() override;

    // RGBA 8888, 24-bit depth, 8-bit stencil (the board's clipping needs it), no multisampling.
    void initGLContextAttrs() override;
    // Screen set-up, the managers, then the splash scene.
    bool applicationDidFinishLaunching() override;
    // The whole main loop stands still and the music pauses.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Creates the managers in their fixed order.
    static void initialize();
};
