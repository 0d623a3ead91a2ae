#pragma once

#include <functional>
#include <string>

namespace engine {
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
};
