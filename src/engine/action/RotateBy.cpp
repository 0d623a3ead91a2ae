/*
 * Turns a node by blending from the angle it has at the start to that angle plus the delta.
 */
#include "engine/action/RotateBy.h"

#include "engine/action/Lerp.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* a = new RotateBy();
    return autoreleaseIf(a, a->initWithDuration(duration, deltaAngle));
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    _delta = deltaAngle;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a rerun turns on from wherever the node is then.
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the start, not the last frame: 30 plus 90 at t 0.5 gives 75.
    if (_target) _target->setRotation(lerpExact(_start, _start + _delta, t));
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _delta);
}
RotateBy* RotateBy::reverse() const {
    return create(_duration, -_delta);
}

} // namespace engine
