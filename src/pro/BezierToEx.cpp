#include "pro/BezierToEx.h"

#include "engine/scene/Node.h"
#include "pro/Math.h"

namespace pro {

BezierToEx* BezierToEx::create(float duration, const engine::BezierConfig& config) {
    auto* action = new BezierToEx();
    return engine::autoreleaseIf(action, action->initWithDuration(duration, config));
}

void BezierToEx::update(float t) {
    if (!_target) return;
    const engine::Vec2 position = stackedPosition(t);
    _target->setPosition(position);
    // A step that does not move has no direction: keep the facing rather than snap to "up".
    if (position != _previousPosition) _target->setRotation(Math::getRotation(_previousPosition, position));
    _previousPosition = position;
}

} // namespace pro
