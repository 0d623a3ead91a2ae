#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <string>

namespace engine {
class EventListenerTouchOneByOne;
}

namespace pro {

// An on/off switch: a background picture with a centred icon for each state. A tap inside shrinks
// it while held; every release flips the state.
class ToggleButton : public engine::Sprite {
public:
    static constexpr float kPressedScale = 0.9f;

    // Frame names of the sprite-frame cache. Starts on.
    static ToggleButton* create(const std::string& background, const std::string& onIcon,
                                const std::string& offIcon);
    bool initWithType(const std::string& background, const std::string& onIcon, const std::string& offIcon);

    void onEnter() override;

    bool isOn() const { return _on; }
    void setOn(bool on);
    // Told the new state after every flip by a tap.
    std::function<void(bool on)> onToggled;

protected:
    ToggleButton() = default;

private:
    bool onTouchBegan(const engine::Vec2& location);
    void onTouchEnded();

    engine::Sprite* _onIcon = nullptr;
    engine::Sprite* _offIcon = nullptr;
    bool _on = true;
    float _restScale = 1.0f;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

} // namespace pro
