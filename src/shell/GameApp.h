#pragma once

#include <cstdint>
#include <string>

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

    // Starts straight in level n (1-based) instead of the splash: the resources load at once, the
    // map comes up and the level is opened over it, as a tap on the map would. 0: the splash.
    void setStartLevel(int n) { _startLevel = n; }
    // Whether level n is in the level list and its file loads; error names the problem. Needs the
    // asset search paths set.
    static bool checkLevel(int n, std::string& error);
    // The built-in player plays every level from now on, its choices drawn from seed; it retries a
    // level it loses.
    static void setAutoplay(bool enabled, uint32_t seed);

    // The design area of 720 x 1280 stretched over the frame, 60 frames per second: what the
    // launch sets, and what a host sets again after resetting the director.
    static void setUpScreen();

private:
    bool startAtLevel();

    int _startLevel = 0;
};
