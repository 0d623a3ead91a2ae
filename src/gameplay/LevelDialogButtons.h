#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
class Node;
} // namespace engine
namespace pro {
class Popup;
}

// The buttons of the level dialogs. Every one clicks first, then plays the press animation (which
// ignores a second tap meanwhile), then acts.
class LevelDialogButtons {
public:
    // The button named name below root, or null.
    static engine::Button* find(engine::Node* root, const std::string& name);
    // The press closes dialog.
    static void bindClose(engine::Button* button, pro::Popup* dialog);
    // The press closes dialog, then calls listener. An empty listener leaves the button inert.
    static void bindListener(engine::Button* button, pro::Popup* dialog, std::function<void()> listener);
};
