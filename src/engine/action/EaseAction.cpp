/*
 * Drives an inner action along an easing curve. The wrapper keeps the clock; the inner action gets
 * start, update and stop calls from here but no step, so its own elapsed time does not advance.
 */
#include "engine/action/EaseAction.h"

namespace engine {

EaseAction* EaseAction::create(ActionInterval* inner, TweenType type) {
    auto* a = new EaseAction();
    return autoreleaseIf(a, a->initWithAction(inner, type));
}

EaseAction* EaseAction::create(ActionInterval* inner, int type) {
    return create(inner, static_cast<TweenType>(type));
}

bool EaseAction::initWithAction(ActionInterval* inner, TweenType type) {
    // Null is refused because the later methods use _inner without checking it.
    if (!inner) return false;
    _inner = inner;
    _type = type;
    return ActionInterval::initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseAction::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    _inner->update(tweenValue(_type, t));
}

EaseAction* EaseAction::clone() const {
    return create(_inner->clone(), _type);
}

EaseAction* EaseAction::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    // An inner action without a reverse, such as a MoveTo, makes the eased reverse null too.
    return reversed ? create(reversed, mirroredTween(_type)) : nullptr;
}

} // namespace engine
