/*
 * Keeps the absolute points aside and derives the relative ones that BezierBy follows at every
 * start, so a rerun from another position still ends at the same point.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    return autoreleaseIf(a, a->initWithDuration(duration, config));
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    _absoluteConfig = config;
    return BezierBy::initWithDuration(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    _config.endPosition = _absoluteConfig.endPosition - start;
    _config.controlPoint1 = _absoluteConfig.controlPoint1 - start;
    _config.controlPoint2 = _absoluteConfig.controlPoint2 - start;
    // Must follow the base start, which computed _endPosition from a _config not yet made relative
    // to this start.
    _endPosition = _absoluteConfig.endPosition;
}

BezierTo* BezierTo::clone() const {
    return create(_duration, _absoluteConfig);
}

} // namespace engine
