/*
 * Turns a target angle into a delta once the start is known, then lets RotateBy do the blending.
 */
#include "engine/action/RotateTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* a = new RotateTo();
    return autoreleaseIf(a, a->initWithDuration(duration, angle));
}

bool RotateTo::initWithDuration(float duration, float angle) {
    _angle = angle;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    // Must run first, since it reads _start. From 350 to 10 the difference is -340, which becomes
    // 20.
    RotateBy::startWithTarget(target);
    // The short way round: the difference brought into -180..180.
    _delta = std::remainder(_angle - _start, 360.0f);
}

RotateTo* RotateTo::clone() const {
    // Passes the angle, because _delta depends on where the node stood.
    return create(_duration, _angle);
}

} // namespace engine
