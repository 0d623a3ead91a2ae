/*
 * Turns touches on a node into presses, highlights and clicks, and can cut a subtree's drawing to
 * the node's box. The listener is registered when the widget is both running in a scene and
 * touch-enabled, and dropped when either ends or the widget dies. A press starts in onTouchBegan,
 * which sets _pressed, and ends once, either in onTouchEnded or in cancelPress. After a cancel the
 * same finger's later events still reach the scroll container above, but the widget itself emits
 * nothing more for them.
 */
#include "engine/ui/Widget.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>

namespace engine {

Widget* Widget::create() {
    auto* widget = new Widget();
    return autoreleaseIf(widget, widget->init());
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

Widget::~Widget() {
    unregisterListener();
}

// Disabling during a press ends it with Canceled, so lifting the finger afterwards makes no click.
// The listener stays registered; onTouchBegan turns new touches away.
void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled && _pressed) cancelPress();
}

// Outside a running scene only the flag is stored, and onEnter registers the listener later.
void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (!enabled) {
        // The press has to end before the listener goes: no end event would arrive afterwards to
        // clear _pressed and the highlight.
        if (_pressed) cancelPress();
        unregisterListener();
    } else if (isRunning()) {
        registerListener();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    // A live listener holds its own copy of the flag, taken in registerListener, so it must be
    // told as well.
    if (_listener) _listener->setSwallowTouches(swallow);
}

void Widget::setBright(bool bright) {
    if (bright == _bright) return;
    _bright = bright;
    onStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    onStateChanged();
}

void Widget::onEnter() {
    Node::onEnter();
    if (_touchEnabled) registerListener();
}

void Widget::onExit() {
    if (_pressed) cancelPress();
    unregisterListener();
    Node::onExit();
}

void Widget::registerListener() {
    // A second call while registered does nothing, so one touch is not heard twice. A listener the
    // dispatcher has already dropped is replaced by a new one.
    if (_listener && _listener->isRegistered()) return;
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(_swallowTouches);
    // The callbacks hold a bare this, which is why the destructor must unregister the listener.
    // They call virtual methods, so a subclass's override runs.
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch->getLocation()); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch->getLocation()); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch->getLocation()); };
    _listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch->getLocation()); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(_listener.get(),
                                                                                        this);
}

void Widget::unregisterListener() {
    if (!_listener) return;
    // A director reset already dropped it (and at exit the director may be gone).
    if (_listener->isRegistered())
        Director::getInstance().getEventDispatcher().removeEventListener(_listener.get());
    _listener.reset();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Touches arrive as screen points: under a perspective camera, the plane's point seen there.
    const Size& size = getContentSize();
    // The test is made in the node's own space, so a turned or scaled widget is hit where its box
    // is drawn.
    if (!Rect(0, 0, size.width, size.height)
             .containsPoint(convertToNodeSpace(convertScreenToWorld(worldPoint))))
        return false;
    // Every clipping widget above must contain the point too. A button scrolled out of its list's
    // box is not hit there, although its own box contains the point.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        const auto* clipper = dynamic_cast<const Widget*>(n);
        if (!clipper || !clipper->isClippingContent()) continue;
        const Size& box = clipper->getContentSize();
        if (!Rect(0, 0, box.width, box.height)
                 .containsPoint(clipper->convertToNodeSpace(clipper->convertScreenToWorld(worldPoint))))
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(const Vec2& worldPoint) {
    // Returning false leaves the touch unclaimed and the widget's state unchanged.
    if (!_enabled || !_touchEnabled || !hitTest(worldPoint)) return false;
    _pressed = true;
    _touchBeganPosition = _touchMovePosition = worldPoint;
    setHighlighted(true);
    emit(TouchEventType::Began);
    notifyScrollParent(TouchEventType::Began, worldPoint);
    return true;
}

void Widget::onTouchMoved(const Vec2& worldPoint) {
    _touchMovePosition = worldPoint;
    // The scroll container hears the move first because it may call cancelPress on this widget;
    // the check below then stops the press from going on.
    notifyScrollParent(TouchEventType::Moved, worldPoint);
    if (!_pressed) return;
    // Sliding off the widget only removes the highlight. The press goes on, Moved is still
    // emitted, and sliding back lights it again.
    setHighlighted(hitTest(worldPoint));
    emit(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Vec2& worldPoint) {
    _touchEndPosition = worldPoint;
    // As with a move, the container comes first, so it can still cancel the press before it
    // becomes a click.
    notifyScrollParent(TouchEventType::Ended, worldPoint);
    if (!_pressed) return;
    // Cleared before any listener runs: one that disables or removes the widget then finds no
    // press to cancel, and Canceled does not follow Ended.
    _pressed = false;
    setHighlighted(false);
    if (!hitTest(worldPoint)) {
        emit(TouchEventType::Canceled);
        return;
    }
    // Listeners may remove this widget; keep it alive until the click is delivered.
    RefPtr<Widget> keep(this);
    emit(TouchEventType::Ended);
    onClicked();
    if (_clickCallback) {
        // The copy lets the callback replace or clear _clickCallback while it runs.
        ClickCallback callback = _clickCallback;
        callback(this);
    }
}

void Widget::onTouchCancelled(const Vec2& worldPoint) {
    _touchEndPosition = worldPoint;
    notifyScrollParent(TouchEventType::Canceled, worldPoint);
    if (_pressed) cancelPress();
}

void Widget::cancelPress() {
    if (!_pressed) return;
    _pressed = false;
    setHighlighted(false);
    emit(TouchEventType::Canceled);
}

void Widget::emit(TouchEventType type) {
    if (!_touchCallback) return;
    RefPtr<Widget> keep(this);
    TouchEventCallback callback = _touchCallback;
    callback(this, type);
}

void Widget::seeChildTouch(TouchEventType, Widget*, const Vec2&) {}

void Widget::notifyScrollParent(TouchEventType type, const Vec2& worldPoint) {
    if (!_sharesTouches) return;
    // Only the nearest touch-enabled scroll container is told; the walk stops there, so this call
    // does not reach an outer one.
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* widget = dynamic_cast<Widget*>(n);
            widget && widget->isScrollContainer() && widget->_touchEnabled) {
            widget->seeChildTouch(type, this, worldPoint);
            return;
        }
}

// True when the node's box, placed by toWorld, covers the whole design area upright: clipping to
// it would hide nothing and only cost a stencil pass.
static bool coversTheScreen(const AffineTransform& toWorld, const Size& box) {
    const Size screen = Director::getInstance().getDesignResolutionSize();
    // A negative scale swaps the corners, hence the min and max. With a 960 x 640 design area, a
    // box of that size at the origin covers it; shifted right by 1, its low x is 1 and it does
    // not.
    const Vec2 low = toWorld.apply(Vec2(0.0f, 0.0f)), high = toWorld.apply(Vec2(box.width, box.height));
    return toWorld.b == 0.0f && toWorld.c == 0.0f && std::min(low.x, high.x) <= 0.0f &&
           std::min(low.y, high.y) <= 0.0f && std::max(low.x, high.x) >= screen.width &&
           std::max(low.y, high.y) >= screen.height;
}

void Widget::visitClipped(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // This transform only places the clip shape; Node::visit is given the parent's transform.
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    if (coversTheScreen(toWorld, getContentSize())) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // Upright (the usual list or panel): a rectangle cut; turned, a stencil of its box.
    if (toWorld.b == 0.0f && toWorld.c == 0.0f) {
        const Size& box = getContentSize();
        renderer.beginClipRect(toWorld.apply(Vec2(0.0f, 0.0f)), toWorld.apply(Vec2(box.width, box.height)));
        Node::visit(renderer, parentToWorld);
        renderer.endClipRect();
        return;
    }
    // The order matters: what is drawn between beginClipMask and beginClipContent forms the mask,
    // the subtree is then cut to it, and endClip closes both.
    renderer.beginClipMask(1.0f);
    LayerColor::drawSolid(renderer, toWorld, getContentSize(), Color4B(255, 255, 255, 255));
    renderer.beginClipContent(false);
    Node::visit(renderer, parentToWorld);
    renderer.endClip();
}

} // namespace engine
