#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Touch;
} // namespace engine

namespace pro {

// The base of every dialog: slides in over its parent, dims what lies below, takes every touch
// and key release while open and removes itself when closed. Subclasses configure it by setting
// the public fields in their own init.
//
// Each dialog reports "dialog <ClassName> shown" when show() is called and "dialog <ClassName>
// closed" when it has been removed, through the director's trace (the desktop host's --trace).
class Popup : public engine::Layer {
public:
    static constexpr uint8_t kDefaultMaskAlpha = 180;
    static constexpr float kSlideTime = 0.15f;
    static constexpr int kMaskZOrder = -10000;

    static Popup* create();
    static Popup* createWithMask(bool showMask, const engine::Color4B& color);
    bool initWithMask(bool showMask, const engine::Color4B& color);

    // Adds the dialog to parent at zOrder and runs action (none: getDefaultShowAction()), then
    // onShow().
    void show(engine::Node* parent, int zOrder, engine::FiniteTimeAction* action = nullptr);
    // Runs action (none: getDefaultCloseAction()), then removes the dialog and calls onClose().
    void close(engine::FiniteTimeAction* action = nullptr);

    virtual void onShow();
    virtual void onClose();
    // Places the dialog where the show action starts: one screen above its resting place.
    virtual void onBeforeShow();
    virtual engine::FiniteTimeAction* getDefaultShowAction();
    virtual engine::FiniteTimeAction* getDefaultCloseAction();

    void onEnterTransitionDidFinish() override;
    // The auto-close clock, running from onShow() while autoClose is set.
    void update(float dt) override;

    // The name used in the trace: the class name without its namespace.
    std::string getDialogName() const;

    engine::LayerColor* mask = nullptr;
    bool closeOnBack = false;
    bool closeOnTouch = false;
    bool autoClose = false;
    float autoCloseDelay = 0.0f;
    float autoCloseElapsed = 0.0f;
    std::function<void()> onShowListener;
    std::function<void()> onCloseListener;
    // Touches inside passThroughRect (scene coordinates) go to what lies below.
    bool passThroughEnabled = false;
    engine::Rect passThroughRect{-1.0f, -1.0f, 0.0f, 0.0f};
    std::function<void()> onPassThroughTouch;
    // While open, the touch and key handlers of the parent and its descendants are paused.
    bool pauseParent = false;

protected:
    Popup() = default;
    // The keys that close a dialog that closes on Back.
    static bool isBackKey(int keyCode);

private:
    void registerInputHandlers();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(int keyCode, engine::Event* event);
    void setParentHandlersPaused(engine::Node* parent, bool paused);
    // The end of the close sequence.
    void finishClose();

    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
};

} // namespace pro
