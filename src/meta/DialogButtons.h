#pragma once

#include <functional>
#include <string>

namespace engine {
class CheckBox;
class Node;
class Widget;
} // namespace engine

// Wires the buttons of the meta screens: the press animation (which also ignores a second tap),
// optionally the click sound first, then the action.
class DialogButtons {
public:
    static constexpr int kClickSound = 26;

    // The widget named name below root, wired; null when there is none.
    static engine::Widget* bind(engine::Node* root, const std::string& name, bool clickSound,
                                std::function<void()> action);
    // The same for a widget already found (a null node does nothing).
    static engine::Widget* bind(engine::Node* node, bool clickSound, std::function<void()> action);
    // A sound switch named name below root: ticked while its sound is off (on false); a tap flips
    // it with toggle (the sound manager stores it), then clicks, so the click is heard only with
    // effects on, then runs after if set. Null when there is no such check box.
    static engine::CheckBox* bindSoundSwitch(engine::Node* root, const std::string& name, bool on,
                                             void (*toggle)(), std::function<void()> after = {});
};
