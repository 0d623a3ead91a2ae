/*
 * Builds a switch from a background sprite and two icons of which one is visible at a time.
 * Touches arrive through a listener made in initWithType() and attached in onEnter(): a press
 * inside shrinks the button, and its release restores the scale, flips the state and reports it
 * through onToggled.
 */
#include "pro/ToggleButton.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"

namespace pro {

ToggleButton* ToggleButton::create(const std::string& background, const std::string& onIcon,
                                   const std::string& offIcon) {
    auto* button = new ToggleButton();
    return engine::autoreleaseIf(button, button->initWithType(background, onIcon, offIcon));
}

bool ToggleButton::initWithType(const std::string& background, const std::string& onIcon,
                                const std::string& offIcon) {
    if (!initWithSpriteFrameName(background)) return false;
    const engine::Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    for (auto [icon, name] : {std::pair{&_onIcon, &onIcon}, std::pair{&_offIcon, &offIcon}}) {
        *icon = engine::Sprite::createWithSpriteFrameName(*name);
        // Both icons must exist before setOn() below, which uses them without a null test.
        if (!*icon) return false;
        (*icon)->setPosition(centre);
        addChild(*icon);
    }
    setOn(true);

    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch->getLocation());
    };
    _listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
    // A cancelled touch restores the scale but leaves the state alone.
    _listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { setScale(_restScale); };
    return true;
}

void ToggleButton::onEnter() {
    Sprite::onEnter();
    // Again after a clean-up, which drops a node's listeners.
    if (!_listener->isRegistered())
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            _listener.get(), this);
}

// Does not call onToggled, so code can set the state without triggering the handler.
void ToggleButton::setOn(bool on) {
    _on = on;
    _onIcon->setVisible(on);
    _offIcon->setVisible(!on);
}

bool ToggleButton::onTouchBegan(const engine::Vec2& location) {
    // The touch is converted to the button's own space, so the test against the unscaled content
    // size holds at whatever scale the button has.
    if (!engine::Rect(engine::Vec2::ZERO, getContentSize()).containsPoint(convertToNodeSpace(location)))
        return false;
    // Remembers the scale at the press: a button resting at 1.2 shrinks to 1.08 and returns to
    // 1.2.
    _restScale = getScale();
    setScale(_restScale * kPressedScale);
    return true;
}

void ToggleButton::onTouchEnded() {
    setScale(_restScale);
    setOn(!_on);
    // Called last, when the scale and icons already show the new state.
    if (onToggled) onToggled(_on);
}

} // namespace pro
