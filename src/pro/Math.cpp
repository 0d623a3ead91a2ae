/*
 * Seeds and hands out one shared random generator, finds the index of the smallest or largest
 * value in an array, and converts between direction vectors and node rotations.
 */
#include "pro/Math.h"

#include "engine/platform/Application.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>

namespace pro {

void Math::randomize() {
    // A seed given to the host (--seed) replaces the clock so that a run can be repeated exactly.
    auto fixed = engine::Application::getFixedSeed();
    sessionRandom().seed(fixed ? *fixed : unsigned(time(nullptr)));
}

RulesRandom& Math::sessionRandom() {
    static RulesRandom generator;
    return generator;
}

int Math::getMinIndex(const float* values, int count, const std::function<bool(float)>& filter) {
    float minimum = FLT_MAX;
    int result = -1;
    for (int i = 0; i < count; ++i) {
        if (filter(values[i]) && values[i] < minimum) {
            minimum = values[i];
            result = i;
        }
    }
    return result;
}

int Math::getMaxIndex(const int* values, int count) {
    int maximum = INT_MIN;
    int result = -1;
    for (int i = 0; i < count; ++i) {
        if (values[i] > maximum) {
            maximum = values[i];
            result = i;
        }
    }
    return result;
}

float Math::getRotation(const engine::Vec2& v) {
    // x is passed first, so the angle starts at up and grows clockwise: (1, 0) gives 90.
    return std::atan2(v.x, v.y) * 57.29578f;
}

engine::Vec2 Math::getVector(float degrees) {
    // Turns the clockwise angle from up into the counter-clockwise angle from the right that cos
    // and sin take: 90 becomes 0 and gives (1, 0).
    float r = (90.0f - degrees) * PI / 180.0f;
    return {std::cos(r), std::sin(r)};
}

} // namespace pro
