/*
 * Runs a modal dialog from opening to removal. show() positions it, adds it to the parent and
 * plays an action that ends in onShow(); close() plays another that ends in finishClose(), which
 * detaches the dialog and then calls onClose(). Back, a touch or the auto-close clock can all lead
 * to close(), depending on the public flags. Input listeners are created once, kept by the dialog
 * and registered whenever it has entered the scene without them. Subclasses alter the steps
 * through the virtual hooks.
 */
#include "pro/Popup.h"

#include "engine/action/CallFunc.h"
#include "engine/action/EaseAction.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/KeyCode.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace pro {

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

float windowHeight() {
    return director().getWinSize().height;
}

} // namespace

// The mask exists even here, only hidden, so a subclass can turn it on through mask.
Popup* Popup::create() {
    return createWithMask(false, engine::Color4B(0, 0, 0, kDefaultMaskAlpha));
}

Popup* Popup::createWithMask(bool showMask, const engine::Color4B& color) {
    auto* popup = new Popup();
    return engine::autoreleaseIf(popup, popup->initWithMask(showMask, color));
}

bool Popup::initWithMask(bool showMask, const engine::Color4B& color) {
    if (!Layer::init()) return false;
    mask = engine::LayerColor::create(color);
    if (!mask) return false;
    // Four screens wide and high around the centre, so the dim stays complete while the dialog
    // slides a whole screen in or out.
    const engine::Size win = director().getWinSize();
    mask->setPosition(win.width * 0.5f, win.height * 0.5f);
    mask->setScale(4.0f);
    mask->setVisible(showMask);
    addChild(mask, kMaskZOrder);
    return true;
}

void Popup::show(engine::Node* parent, int zOrder, engine::FiniteTimeAction* action) {
    if (!parent) return;
    // Comes before the action is built and the dialog is added: the default action is a relative
    // move, so it ends in the right place only from the position set here.
    onBeforeShow();
    if (!action) action = getDefaultShowAction();
    // A subclass may return null for no animation; an instant action takes its place so that the
    // sequence still reaches onShow().
    if (!action) action = engine::Show::create();
    // The pause reaches the parent's descendants, so it has to come before the dialog becomes one
    // of them.
    if (pauseParent) setParentHandlersPaused(parent, true);
    parent->addChild(this, zOrder);
    director().trace("dialog " + getDialogName() + " shown");
    runAction(engine::Sequence::create(action, engine::CallFunc::create([this] { onShow(); })));
}

void Popup::close(engine::FiniteTimeAction* action) {
    if (!action) action = getDefaultCloseAction();
    if (!action) action = engine::Hide::create();
    runAction(engine::Sequence::create(action, engine::CallFunc::create([this] { finishClose(); })));
}

void Popup::finishClose() {
    // Removing the dialog may release its last reference; it must outlive onClose().
    engine::RefPtr<Popup> keep(this);
    engine::Node* parent = getParent();
    // No parent means the dialog is already detached, so onClose() is not called for it again.
    if (!parent) return;
    // Reverses the pause made in show(). pauseParent must keep its value while the dialog is open,
    // or the parent's handlers stay paused.
    if (pauseParent) setParentHandlersPaused(parent, false);
    removeFromParentAndCleanup(true);
    director().trace("dialog " + getDialogName() + " closed");
    // Comes last, so a listener that opens another dialog finds this one gone and its closing
    // already traced.
    onClose();
}

// Runs after the show action, so the time spent sliding in does not count towards autoCloseDelay.
// An override that skips this base version loses both the auto-close clock and onShowListener.
void Popup::onShow() {
    if (autoClose) scheduleUpdate();
    if (onShowListener) onShowListener();
}

void Popup::onClose() {
    if (onCloseListener) onCloseListener();
}

void Popup::onBeforeShow() {
    setPosition(0.0f, windowHeight());
}

engine::FiniteTimeAction* Popup::getDefaultShowAction() {
    // Cancels the offset from onBeforeShow(): with a window 768 high the dialog starts at y = 768
    // and moves by -768 to 0. A subclass that changes one of the two should match the other.
    return engine::EaseAction::create(engine::MoveBy::create(kSlideTime, engine::Vec2(0.0f, -windowHeight())),
                                      engine::TweenType::BounceIn);
}

engine::FiniteTimeAction* Popup::getDefaultCloseAction() {
    return engine::EaseAction::create(engine::MoveBy::create(kSlideTime, engine::Vec2(0.0f, windowHeight())),
                                      engine::TweenType::BounceOut);
}

void Popup::update(float dt) {
    if (!autoClose) return;
    autoCloseElapsed += dt;
    if (autoCloseElapsed < autoCloseDelay) return;
    // The clock is reset and stopped before closing; left running, it could start further close
    // actions while the first still plays. The reset also gives a dialog shown again its full
    // delay.
    autoCloseElapsed = 0.0f;
    unscheduleUpdate();
    close();
}

void Popup::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    registerInputHandlers();
}

void Popup::registerInputHandlers() {
    engine::EventDispatcher& dispatcher = director().getEventDispatcher();
    // The listeners outlive a removal from the scene, so a dialog shown again reuses them. Their
    // callbacks hold a plain pointer to the dialog, which owns them in turn; a counted one would
    // form a cycle.
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](int keyCode, engine::Event* event) {
            onKeyReleased(keyCode, event);
        };
    }
    if (!_touchListener) {
        _touchListener = engine::EventListenerTouchOneByOne::create();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchBegan(touch, event);
        };
    }
    // Entering again after a clean-up (which drops listeners) registers them anew.
    if (!_keyListener->isRegistered())
        dispatcher.addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    if (!_touchListener->isRegistered())
        dispatcher.addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

bool Popup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Tested first, so a touch in the pass-through area does not close the dialog even when
    // closeOnTouch is set. Returning false leaves the touch unclaimed for the nodes below.
    if (passThroughEnabled && passThroughRect.containsPoint(touch->getLocation())) {
        if (onPassThroughTouch) onPassThroughTouch();
        return false;
    }
    if (closeOnTouch) {
        close();
        return false;
    }
    // Claimed and swallowed: nothing below a modal dialog reacts.
    return true;
}

void Popup::onKeyReleased(int keyCode, engine::Event* event) {
    if (isBackKey(keyCode) && closeOnBack) close();
    // Done for every key, whether or not it closes the dialog, so one Back press does not also
    // reach a dialog or screen underneath.
    event->stopPropagation();
}

void Popup::setParentHandlersPaused(engine::Node* parent, bool paused) {
    engine::EventDispatcher& dispatcher = director().getEventDispatcher();
    if (paused)
        dispatcher.pauseEventListenersForTarget(parent, true);
    else
        dispatcher.resumeEventListenersForTarget(parent, true);
}

// Back covers Android's back button and Escape; desktop players also reach for Backspace.
bool Popup::isBackKey(int keyCode) {
    return keyCode == engine::KEY_BACK || keyCode == engine::KEY_BACKSPACE;
}

std::string Popup::getDialogName() const {
    // typeid on the object yields the most derived class, so subclasses get their own name without
    // overriding anything.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // "pro::Popup" has its last "::" at 3, so the name starts at 5: "Popup".
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace pro
