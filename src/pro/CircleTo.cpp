/*
 * Moves a node along an arc whose radius and start angle are measured when the action starts;
 * update() works from those values and t alone, so rounding errors do not build up from step to
 * step.
 */
#include "pro/CircleTo.h"

#include "engine/scene/Node.h"
#include "pro/Math.h"
#include "pro/ScaledLayer.h"

#include <cmath>

namespace pro {

using engine::Vec2;

CircleTo* CircleTo::create(float duration, const Vec2& center, float angle, bool scaled) {
    auto* action = new CircleTo();
    return engine::autoreleaseIf(action, action->initWithDuration(duration, center, angle, scaled));
}

bool CircleTo::initWithDuration(float duration, const Vec2& center, float angle, bool scaled) {
    _center = center;
    _angle = angle;
    _scaled = scaled;
    return engine::ActionInterval::initWithDuration(duration);
}

float CircleTo::aspect() const {
    if (!_scaled) return 1.0f;
    ScaledLayer::initValues();
    // update() divides by this, so zero or less falls back to 1.
    return ScaledLayer::_rateYX > 0.0f ? ScaledLayer::_rateYX : 1.0f;
}

void CircleTo::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    Vec2 d = target->getPosition() - _center;
    // With a stretch of 1.25, a node 100 above the center gets radius 125; update() divides by
    // 1.25 again, back to 100.
    d.y *= aspect();
    _radius = d.length();
    _startAngle = Math::getRotation(d);
}

void CircleTo::update(float t) {
    if (!_target) return;
    const double degrees = _startAngle + _angle * t;
    // Turns clockwise-from-up degrees into the counter-clockwise-from-right radians of cos and
    // sin: 0 gives PI / 2, 90 gives 0.
    const double r = Math::PI * (90.0 - degrees) / 180.0;
    _target->setPosition(float(_center.x + _radius * std::cos(r)),
                         float(_center.y + _radius * std::sin(r) / aspect()));
}

CircleTo* CircleTo::clone() const {
    return create(_duration, _center, _angle, _scaled);
}

CircleTo* CircleTo::reverse() const {
    return create(_duration, _center, -_angle, _scaled);
}

} // namespace pro
