#pragma once

#include <functional>

#include "pro/Popup.h"

namespace engine {
class Button;
class CheckBox;
} // namespace engine

// The pause menu of a level: continue, return to the map, and the music and sound switches.
// Back closes it like its close button.
class GamePauseDialog : public pro::Popup {
public:
    static GamePauseDialog* create();
    bool init() override;

    // The continue button closes the dialog, then calls listener.
    void setOnRetryListener(std::function<void()> listener);
    // The return button closes the dialog, then calls listener.
    void setOnQuitListener(std::function<void()> listener);

    engine::Button* returnButton = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::CheckBox* musicCheck = nullptr;
    engine::CheckBox* effectCheck = nullptr;

protected:
    GamePauseDialog() = default;
};
