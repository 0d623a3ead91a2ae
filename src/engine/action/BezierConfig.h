#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// A cubic Bezier path: the end point and two control points (the start is where the node is).
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

} // namespace engine
