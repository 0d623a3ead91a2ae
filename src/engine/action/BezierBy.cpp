/*
 * Moves a node along a cubic curve by writing start plus curve offset on every update. Comparing
 * the node's position with the one written last reveals shifts made by others; these move
 * _startPosition, while _origin keeps the place where the run began.
 */
#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
float cubic(float c1, float c2, float end, float t) {
    // The start point is 0, so its term drops out: c1 = 0, c2 = 10, end = 10 at t = 0.5 gives 3.75
    // + 1.25 = 5.
    const float u = 1.0f - t;
    return 3.0f * t * u * u * c1 + 3.0f * t * t * u * c2 + t * t * t * end;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    return autoreleaseIf(a, a->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    _config = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = _origin = target->getPosition();
    _endPosition = _origin + _config.endPosition;
}

Vec2 BezierBy::bezierOffset(float t) const {
    if (t == 1.0f) return _config.endPosition;
    return {cubic(_config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t),
            cubic(_config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t)};
}

Vec2 BezierBy::stackedPosition(float t) {
    _startPosition += _target->getPosition() - _previousPosition;
    // The difference from _origin is the sum of all outside shifts, added here to the exact end.
    if (t == 1.0f) return _endPosition + (_startPosition - _origin);
    return _startPosition + bezierOffset(t);
}

void BezierBy::update(float t) {
    if (!_target) return;
    const Vec2 position = stackedPosition(t);
    _target->setPosition(position);
    _previousPosition = position;
}

BezierBy* BezierBy::clone() const {
    return create(_duration, _config);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: control points mirrored relative to the end point.
    BezierConfig r;
    // On one axis, end 10 with controls 2 and 7 becomes end -10 with controls -3 and -8.
    r.endPosition = -_config.endPosition;
    r.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    r.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return create(_duration, r);
}

} // namespace engine
