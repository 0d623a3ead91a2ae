#pragma once

#include <functional>

#include "gameplay/TargetItem.h"
#include "level/LevelInfo.h"
#include "pro/Popup.h"

class Level;

namespace engine {
class Button;
class Text;
} // namespace engine

// The map's level dialog: the level number and its goals, play or close. Back closes it like its
// close button (nothing has started yet).
class OpenLevelDialog : public pro::Popup {
public:
    static OpenLevelDialog* createWithLevel(Level* level);
    bool initWithLevel(Level* level);

    // The play button closes the dialog, then calls listener.
    void setOnPlayListener(std::function<void()> listener);

    Level* level = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* playButton = nullptr;
    TargetItem items[LevelInfo::kMaxTargets];
    engine::Text* levelLabel = nullptr;
    engine::Node* root = nullptr;

protected:
    OpenLevelDialog() = default;
};
