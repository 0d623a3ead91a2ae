#pragma once

#include <functional>

namespace engine {
class Scene;
}
namespace pro {
class Popup;
}

// What the map and its dialogs ask of modules that sit above them: the game scene, the level
// dialog, the host's services and the end of the game. The shell fills these in; an empty one
// does nothing, so the map also runs on its own (tests, a build without the game).
struct MetaHooks {
    // The dialog shown when a level is chosen; play starts the level. Null: no dialog.
    static std::function<pro::Popup*(int level, std::function<void()> play)> createLevelDialog;
    // A new game scene for the current level.
    static std::function<engine::Scene*()> createGameScene;
    static std::function<void()> hideBanner;
    static std::function<void()> showPopWindow;
    static std::function<void()> rateApp;
    // Ends the application.
    static std::function<void()> quitGame;

    // Calls hook when it is set.
    static void call(const std::function<void()>& hook) {
        if (hook) hook();
    }
};
