/*
 * Moves a node by an offset, measuring from a start that drifts along with outside shifts. Each
 * update compares the node's position with the one it wrote last to find such a shift.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    return autoreleaseIf(a, a->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _delta = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = _origin = target->getPosition();
    _endPosition = _origin + _delta;
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Keep whatever other actions moved the node since our last step.
    _startPosition += _target->getPosition() - _previousPosition;
    const Vec2 shift = _startPosition - _origin;
    // With delta 10 from 0, the node stands at 5 at t = 0.5; if another action pushes it to 8, the
    // shift is 3 and t = 1 lands on 13.
    const Vec2 position = t == 1.0f ? _endPosition + shift : _startPosition + _delta * t;
    _target->setPosition(position);
    _previousPosition = position;
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}
MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

} // namespace engine
