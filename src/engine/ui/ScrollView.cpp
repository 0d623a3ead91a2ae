#include "engine/ui/ScrollView.h"

#include "engine/action/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Feel of the list, tuned to what phone lists do: a flick glides on for about as far again as half
// a second at the finger's speed and stops within a few seconds, so a quick flick moves the list
// one to three screens; content pulled past an end follows the finger at half speed and springs
// back in about half a second.
constexpr float kDecelerationPerSecond = 1.6f; // velocity falls by e^-1.6 each second
constexpr float kMaxVelocity = 4000.0f;        // on the glass, units per second
constexpr float kMinVelocity = 12.0f;
// How much farther the content moves than the finger (tilted content far up the screen) is
// believed within these bounds.
constexpr float kMinStretch = 0.25f;
constexpr float kMaxStretch = 4.0f;
constexpr float kSpring = 12.0f; // critically damped spring, radians per second
constexpr float kOverscrollResistance = 0.5f;
constexpr double kVelocityWindow = 0.1; // seconds of finger movement that set the flick speed
constexpr float kRestDistance = 0.5f;
constexpr float kRestVelocity = 20.0f;
constexpr float kStopTapVelocity = 150.0f; // faster than this, a tap on the list only stops it

} // namespace

ScrollView* ScrollView::create(const Size& viewSize) {
    auto* view = new ScrollView();
    return autoreleaseIf(view, view->init(viewSize));
}

bool ScrollView::init(const Size& viewSize) {
    if (!Panel::init(Size::ZERO)) return false;
    _inner = Node::create();
    _inner->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _inner->setContentSize(viewSize);
    // This must come before setContentSize below, which fits the container to the view.
    Panel::addChild(_inner);
    setClipping(true);
    setTouchEnabled(true);
    setContentSize(viewSize);
    return true;
}

void ScrollView::onEnter() {
    Panel::onEnter();
    // Without this update would not run: the clock would stand still and a released list would not
    // glide or spring back.
    scheduleUpdate();
}

void ScrollView::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    // The size may be set before init has made the container, hence the test.
    if (_inner) setInnerSize(_inner->getContentSize());
}

void ScrollView::setInnerSize(const Size& size) {
    const Size& view = getContentSize();
    // Content grows downwards: a container 500 high at y -200 has its top at 300, and at a height
    // of 800 it moves to -500 so that the top stays at 300.
    const float top = _inner->getPositionY() + _inner->getContentSize().height;
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    _inner->setContentSize(fitted);
    moveInnerTo(top - fitted.height);
}

const Size& ScrollView::getInnerSize() const {
    return _inner->getContentSize();
}

void ScrollView::addChild(Node* child, int localZOrder) {
    // The container itself may arrive here from init, and it must go to the panel, not into
    // itself.
    if (child == _inner && !_inner->getParent())
        Panel::addChild(child, localZOrder);
    else
        _inner->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == _inner)
        _inner->removeChild(child, cleanup);
    else
        Panel::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Empties the container but keeps it, since the other methods use _inner without a test.
    _inner->removeAllChildrenWithCleanup(cleanup);
}

float ScrollView::getMinOffsetY() const {
    // A view 300 high over content 1000 high gives -700. It is 0 when the content just fills the
    // view.
    return getContentSize().height - _inner->getContentSize().height;
}

void ScrollView::setContentOffset(const Vec2& offset) {
    // _mode stays as it is: a glide goes on from the new place, while a timed scroll overwrites it
    // on its next step.
    _inner->setPositionX(offset.x);
    moveInnerTo(offset.y);
}

Vec2 ScrollView::getContentOffset() const {
    return _inner->getPosition();
}

void ScrollView::jumpToTop() {
    jumpToPercent(0.0f);
}

void ScrollView::jumpToBottom() {
    jumpToPercent(100.0f);
}

void ScrollView::jumpToPercent(float percent) {
    _mode = Mode::Idle;
    // With a lowest offset of -400, 25 percent gives -400 * 75 / 100 = -300.
    moveInnerTo(getMinOffsetY() * (100.0f - std::clamp(percent, 0.0f, 100.0f)) / 100.0f);
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercent(0.0f, time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercent(100.0f, time, attenuated);
}

void ScrollView::scrollToPercent(float percent, float time, bool attenuated) {
    startAnimation(getMinOffsetY() * (100.0f - std::clamp(percent, 0.0f, 100.0f)) / 100.0f, time, attenuated);
}

void ScrollView::startAnimation(float targetY, float time, bool attenuated) {
    // Zero time jumps at once, which also keeps stepAnimation from dividing by zero.
    if (time <= 0.0f) {
        _mode = Mode::Idle;
        moveInnerTo(targetY);
        return;
    }
    _mode = Mode::Animated;
    _animFrom = _inner->getPositionY();
    _animTo = targetY;
    _animTime = time;
    _animElapsed = 0.0f;
    _animAttenuated = attenuated;
}

// The sign tells the end: negative past the top, positive past the bottom. With offsets from -700
// to 0, -730 gives -30 and 15 gives 15.
float ScrollView::overshoot(float y) const {
    if (y > getMaxOffsetY()) return y - getMaxOffsetY();
    if (y < getMinOffsetY()) return y - getMinOffsetY();
    return 0.0f;
}

void ScrollView::moveInnerTo(float y) {
    const float old = _inner->getPositionY();
    if (y == old) return;
    _inner->setPositionY(y);
    emit(EventType::Scrolling);
    // Reaching an end is worth telling once, when the content arrives there.
    if (y <= getMinOffsetY() && old > getMinOffsetY()) emit(EventType::ScrollToTop);
    if (y >= getMaxOffsetY() && old < getMaxOffsetY()) emit(EventType::ScrollToBottom);
}

void ScrollView::emit(EventType type) {
    if (!_eventCallback) return;
    // The listener may drop the view or set another listener while it runs, so a reference and a
    // copy of the callback are held until it returns.
    RefPtr<ScrollView> keep(this);
    EventCallback callback = _eventCallback;
    callback(this, type);
}

bool ScrollView::onTouchBegan(const Vec2& worldPoint) {
    if (!isEnabled() || !hitTest(worldPoint)) return false;
    pressAt(worldPoint);
    return true;
}

void ScrollView::onTouchMoved(const Vec2& worldPoint) {
    dragTo(worldPoint, nullptr);
}

void ScrollView::onTouchEnded(const Vec2& worldPoint) {
    releaseAt(worldPoint);
}

void ScrollView::onTouchCancelled(const Vec2& worldPoint) {
    releaseAt(worldPoint);
}

void ScrollView::seeChildTouch(TouchEventType type, Widget* sender, const Vec2& worldPoint) {
    if (!isEnabled()) return;
    switch (type) {
    case TouchEventType::Began:
        // A finger that stops a gliding list only stops it: the button under it is not pressed.
        if (_mode == Mode::Inertia && std::fabs(_velocity) > kStopTapVelocity && sender)
            sender->cancelPress();
        // Must follow the check above, because it resets the mode and velocity that the check
        // reads.
        pressAt(worldPoint);
        break;
    case TouchEventType::Moved:
        dragTo(worldPoint, sender);
        break;
    default:
        releaseAt(worldPoint);
        break;
    }
}

bool ScrollView::alongContent(const Vec2& worldPoint, float& y) const {
    // Content drawn through a tilted camera moves on its plane: the plane's point under the finger
    // keeps what was grabbed under it, however far away it is drawn.
    Vec2 plane = worldPoint;
    if (const TiltedCamera* camera = _inner ? _inner->getCamera() : nullptr;
        camera && !camera->unproject(worldPoint, plane))
        return false; // above the horizon: no part of the content lies there
    y = plane.y;
    return true;
}

void ScrollView::pressAt(const Vec2& worldPoint) {
    // A finger on gliding content holds it where it is.
    _mode = Mode::Pressed;
    _velocity = 0.0f;
    _bouncing = false;
    _pressY = _lastScreenY = worldPoint.y;
    _lastTouchY = 0.0f;
    _samples.clear();
    alongContent(worldPoint, _lastTouchY);
}

void ScrollView::dragTo(const Vec2& worldPoint, Widget* sender) {
    if (_mode != Mode::Pressed && _mode != Mode::Dragging) return;
    float along = 0.0f;
    if (!alongContent(worldPoint, along)) return;
    _lastScreenY = worldPoint.y;
    if (_mode == Mode::Pressed) {
        // A tap or a drag is told on the screen, where the finger is.
        const float moved = worldPoint.y - _pressY;
        if (std::fabs(moved) <= kDragThreshold) {
            _lastTouchY = along;
            return;
        }
        _mode = Mode::Dragging;
        if (sender) sender->cancelPress();
        emit(EventType::ScrollingBegan);
        // The content follows the finger from where it crossed the threshold, so a fast first move
        // is not lost.
        alongContent(Vec2(worldPoint.x, _pressY + std::copysign(kDragThreshold, moved)), _lastTouchY);
    }
    float dy = along - _lastTouchY;
    _lastTouchY = along;
    const float y = _inner->getPositionY();
    const float minY = getMinOffsetY(), maxY = getMaxOffsetY();
    float target = y + dy;
    // Past an end the content follows the finger at half speed (back inwards at full speed).
    if (!_bounce) {
        target = std::clamp(target, minY, maxY);
    } else if (target > maxY && dy > 0.0f) {
        const float from = std::max(y, maxY);
        target = from + (target - from) * kOverscrollResistance;
    } else if (target < minY && dy < 0.0f) {
        const float from = std::min(y, minY);
        target = from + (target - from) * kOverscrollResistance;
    }
    moveInnerTo(target);
}

void ScrollView::sampleFinger() {
    _samples.push_back({_clock, _lastTouchY, _lastScreenY});
    // Keep one sample from before the window, so the speed spans all of it.
    while (_samples.size() > 2 && _samples[1].time <= _clock - kVelocityWindow)
        _samples.pop_front();
}

ScrollView::Flick ScrollView::releaseFlick() const {
    const Flick none{0.0f, kDecelerationPerSecond};
    if (_samples.empty()) return none;
    // A finger that moved again since the last frame let go about a frame later.
    Sample last = _samples.back();
    if (last.along != _lastTouchY || last.screen != _lastScreenY)
        last = {last.time + _lastStep, _lastTouchY, _lastScreenY};
    const Sample* first = &_samples.front();
    for (const Sample& sample : _samples)
        if (sample.time <= last.time - kVelocityWindow) first = &sample;
    const double span = last.time - first->time;
    if (span <= 0.0) return none;
    const float onGlass = last.screen - first->screen;
    const float along = last.along - first->along;
    const float stretch = std::fabs(onGlass) > kMinVelocity * float(span) && along * onGlass > 0.0f
                              ? std::clamp(along / onGlass, kMinStretch, kMaxStretch)
                              : 1.0f;
    const float speed = std::clamp(float(onGlass / span), -kMaxVelocity, kMaxVelocity);
    // Continuous with the content's own speed, and as far as the finger's speed says on flat content.
    return {speed * stretch, kDecelerationPerSecond * stretch};
}

void ScrollView::releaseAt(const Vec2&) {
    if (_mode != Mode::Pressed && _mode != Mode::Dragging) return;
    const bool dragged = _mode == Mode::Dragging;
    const Flick flick = dragged && _inertia ? releaseFlick() : Flick{0.0f, kDecelerationPerSecond};
    _velocity = flick.velocity;
    _deceleration = flick.deceleration;
    _samples.clear();
    if (std::fabs(_velocity) < kMinVelocity) _velocity = 0.0f;
    if (_velocity != 0.0f || (_bounce && overshoot(_inner->getPositionY()) != 0.0f)) {
        _mode = Mode::Inertia;
        return;
    }
    _mode = Mode::Idle;
    if (dragged) emit(EventType::ScrollingEnded);
}

void ScrollView::update(float dt) {
    _clock += dt;
    if (dt > 0.0f) _lastStep = dt;
    if (_mode == Mode::Pressed || _mode == Mode::Dragging) sampleFinger();
    if (_mode == Mode::Inertia) stepInertia(dt);
    if (_mode == Mode::Animated) stepAnimation(dt);
}

void ScrollView::stepInertia(float dt) {
    float y = _inner->getPositionY();
    const float over = overshoot(y);
    if (over != 0.0f && !_bounce) {
        moveInnerTo(y - over);
        finishMotion();
        return;
    }
    if (over != 0.0f) {
        if (!_bouncing) emit(over < 0.0f ? EventType::BounceTop : EventType::BounceBottom);
        _bouncing = true;
        _velocity += (-kSpring * kSpring * over - 2.0f * kSpring * _velocity) * dt;
        const float next = y + _velocity * dt;
        const float nextOver = overshoot(next);
        // Back at the end (or across it): the spring is done, and the content rests exactly there.
        if (nextOver * over <= 0.0f ||
            (std::fabs(nextOver) < kRestDistance && std::fabs(_velocity) < kRestVelocity)) {
            moveInnerTo(y - over);
            finishMotion();
            return;
        }
        moveInnerTo(next);
        return;
    }
    _velocity *= std::exp(-_deceleration * dt);
    float next = y + _velocity * dt;
    if (!_bounce && overshoot(next) != 0.0f) {
        moveInnerTo(next - overshoot(next));
        finishMotion();
        return;
    }
    moveInnerTo(next);
    if (std::fabs(_velocity) < kMinVelocity && overshoot(next) == 0.0f) finishMotion();
}

void ScrollView::stepAnimation(float dt) {
    // Capped so that t ends at exactly 1 even when the last frame runs over.
    _animElapsed = std::min(_animElapsed + dt, _animTime);
    const float t = _animElapsed / _animTime;
    const float e = _animAttenuated ? tweenValue(TweenType::CubicOut, t) : t;
    moveInnerTo(_animFrom + (_animTo - _animFrom) * e);
    if (_animElapsed >= _animTime) finishMotion();
}

void ScrollView::finishMotion() {
    _mode = Mode::Idle;
    _velocity = 0.0f;
    _bouncing = false;
    // Sent last, so a new scroll started by the listener is not reset by the lines above.
    emit(EventType::ScrollingEnded);
}

} // namespace engine
