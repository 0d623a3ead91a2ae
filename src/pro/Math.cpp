/*
 * Draws random booleans, numbers and weighted picks, finds the extreme entry of an array, and
 * converts between direction vectors and node angles. The draws share one generator state, so
 * adding or dropping a draw changes the results of those after it.
 */
#include "pro/Math.h"

#include "engine/platform/Application.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace pro {

void Math::randomize() {
    // A seed given to the host (--seed) replaces the clock so that a run can be repeated exactly.
    auto fixed = engine::Application::getFixedSeed();
    srand(fixed ? *fixed : unsigned(time(nullptr)));
}

bool Math::random() {
    return rand() % 2 == 0;
}

int Math::random(int n) {
    return n <= 0 ? 0 : rand() % n;
}

int Math::random(int a, int b) {
    return b <= a ? a : a + rand() % (b - a);
}

float Math::random(float a, float b) {
    // The remainder runs 0 .. 4095, so dividing by 4095 rather than 4096 lets b itself come up.
    return a + (b - a) * float(rand() % 4096) / 4095.0f;
}

int Math::random(int count, const int* weights) {
    if (count <= 0) return 0;
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += weights[i];
    // With weights 2, 3, 5 the draw is 0 .. 9: 1 goes to -1 at index 0, 4 goes to 2 and then -1 at
    // index 1, and 6 goes to 4 and then 1, leaving the last index.
    int r = total >= 1 ? rand() % total : 0;
    for (int j = 0; j < count - 1; ++j) {
        r -= weights[j];
        if (r < 0) return j;
    }
    return count - 1;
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
    // Passing x before y measures clockwise from up: (1, 0) gives 90.
    return std::atan2(v.x, v.y) * 57.29578f;
}

engine::Vec2 Math::getVector(float degrees) {
    float r = (90.0f - degrees) * PI / 180.0f;
    return {std::cos(r), std::sin(r)};
}

} // namespace pro
