#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// Interpolation for actions: t = 1 gives exactly the end value (a + (b - a) * 1 may round off),
// other t (including eased values outside 0..1) extrapolate linearly.
inline float lerpExact(float a, float b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
inline Vec2 lerpExact(const Vec2& a, const Vec2& b, float t) {
    return {lerpExact(a.x, b.x, t), lerpExact(a.y, b.y, t)};
}

} // namespace engine
