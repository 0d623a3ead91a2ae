#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/ui/CustomProperty.h"

#include <functional>

namespace engine {

// The base of interactive nodes. A touch-enabled widget hears touches through the event
// dispatcher like any node, so widgets drawn on top hear a touch first and, swallowing by default,
// keep it from what lies below. A widget claims a touch that begins inside its content box while
// it is enabled; the touch is a click only if it also ends inside the box and nobody cancelled the
// press (a scroll view does when the finger starts dragging the content).
class Widget : public Node, public CustomProperty {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchEventCallback = std::function<void(Widget*, TouchEventType)>;
    using ClickCallback = std::function<void(Widget*)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // A disabled widget ignores touches (they reach what lies below); its look is unchanged.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Whether the widget listens to touches at all.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // A widget that is not bright shows its disabled look.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Pressed look: on while a claimed touch is down inside the widget.
    bool isHighlighted() const { return _highlighted; }
    // Touches a child widget claims are shown to the nearest scroll view above it too, so a drag
    // that starts on a button still scrolls. On by default.
    void setSharesTouches(bool propagate) { _sharesTouches = propagate; }
    bool sharesTouches() const { return _sharesTouches; }

    // One click callback (a later one replaces it); null clears.
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }
    void addTouchEventListener(TouchEventCallback callback) { _touchCallback = std::move(callback); }

    // Whether a world point lies inside the content box and inside every clipping ancestor.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Ends the current press without a click: the touch listener hears Canceled.
    void cancelPress();
    bool isPressed() const { return _pressed; }

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Whether this widget clips what it draws (and so what can be touched) to its content box.
    virtual bool isClippingContent() const { return false; }
    // Whether touches claimed by descendants are shown to this widget (scroll views).
    virtual bool isScrollContainer() const { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    Widget() = default;

    // The look changed (highlight, brightness); subclasses redo their pictures.
    virtual void onStateChanged() {}
    // A click, before the click listener hears it (check boxes toggle here).
    virtual void onClicked() {}
    // A touch claimed by a child (or by this widget) seen by a scroll view; other widgets ignore it.
    virtual void seeChildTouch(TouchEventType type, Widget* sender, const Vec2& worldPoint);
    // The touch handling a subclass may extend; the base presses, highlights and clicks.
    virtual bool onTouchBegan(const Vec2& worldPoint);
    virtual void onTouchMoved(const Vec2& worldPoint);
    virtual void onTouchEnded(const Vec2& worldPoint);
    virtual void onTouchCancelled(const Vec2& worldPoint);

    // Draws the subtree clipped to the content box (for widgets that clip).
    void visitClipped(Renderer& renderer, const AffineTransform& parentToWorld);

private:
    void registerListener();
    void unregisterListener();
    void setHighlighted(bool highlighted);
    void notifyScrollParent(TouchEventType type, const Vec2& worldPoint);
    void emit(TouchEventType type);

    bool _enabled = true;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _pressed = false;
    bool _sharesTouches = true;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    ClickCallback _clickCallback;
    TouchEventCallback _touchCallback;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

} // namespace engine
