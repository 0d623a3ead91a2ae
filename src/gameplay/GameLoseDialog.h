#pragma once

#include <functional>

#include "pro/Popup.h"

class Level;

namespace engine {
class Button;
class Text;
} // namespace engine

// A lost level: its number and which goals failed; retry, or close (back to the map). Back closes
// it like its close button.
class GameLoseDialog : public pro::Popup {
public:
    // Interstitials are asked for from this level on.
    static constexpr int kFirstAdLevel = 6;

    static GameLoseDialog* create();
    bool init() override;
    // Builds the content for level and asks the host for an interstitial from level 6 on.
    void initWithLevel(Level* level);

    // The replay button closes the dialog, then calls listener.
    void setOnRetryListener(std::function<void()> listener);

    engine::Button* closeButton = nullptr;
    engine::Button* replayButton = nullptr;
    engine::Text* levelLabel = nullptr;
    Level* level = nullptr;

protected:
    GameLoseDialog() = default;

private:
    engine::Node* _root = nullptr;
};
