/*
 * Maps linear progress to eased progress by splitting a type number into a curve family and a
 * variant. Only the "in" shapes are stored; the others are computed by flipping them. Zero,
 * negative and too large numbers leave progress unchanged.
 */
#include "engine/action/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas joined end to end; each branch shifts t to the middle of its own arc before
// squaring.
float bounceOut(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) return (t -= 1.5f / d, k * t * t + 0.75f);
    if (t < 2.5f / d) return (t -= 2.25f / d, k * t * t + 0.9375f);
    return (t -= 2.625f / d, k * t * t + 0.984375f);
}

// The "in" curve of each family; "out" and "in-out" are derived from it below.
using Curve = float (*)(float);
// The position here is the family number, so reordering entries changes which curve a type gets.
constexpr Curve kInCurves[] = {
    [](float t) { return 1.0f - std::cos(t * kPi * 0.5f); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); },
    [](float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); },
    [](float t) {
        if (t == 0.0f || t == 1.0f) return t;
        const float s = kElasticPeriod / 4.0f;
        return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * 2.0f * kPi / kElasticPeriod);
    },
    [](float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); },
    [](float t) { return 1.0f - bounceOut(1.0f - t); },
};

} // namespace

float tweenValue(TweenType type, float t) {
    const int index = static_cast<int>(type);
    if (index <= 0 || index >= kTweenTypeCount) return t;
    // Every curve starts and ends exactly; float rounding must not leave a node 0.99 of the way.
    if (t == 0.0f || t == 1.0f) return t;
    // Type 8 gives family 7 / 3 = 2 (cubic) and variant 7 % 3 = 1 (out), so t = 0.5 yields 1 -
    // 0.125 = 0.875.
    const Curve in = kInCurves[(index - 1) / 3];
    switch ((index - 1) % 3) {
    case 0:
        return in(t);
    case 1:
        return 1.0f - in(1.0f - t);
    default:
        // Each half runs the curve at double speed and half height, meeting at 0.5.
        return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
    }
}

// Swaps "in" and "out" within a family; "in-out" is its own mirror.
TweenType mirroredTween(TweenType type) {
    const int index = static_cast<int>(type);
    if (index <= 0 || index >= kTweenTypeCount) return type;
    switch ((index - 1) % 3) {
    case 0:
        return static_cast<TweenType>(index + 1);
    case 1:
        return static_cast<TweenType>(index - 1);
    default:
        return type;
    }
}

} // namespace engine
