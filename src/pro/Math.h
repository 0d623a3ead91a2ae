#pragma once

#include "engine/base/Vec2.h"
#include "pro/RulesRandom.h"

#include <functional>

namespace pro {

// The app's rules generator and angle helpers. A game in play draws from the generator its context
// names; the app's games name this one, which randomize() seeds once a run, so a seed given to the
// host plays the levels of a session as one sequence. Picture-only choices (the mascot's
// animations, the loading picture, particles) and the ads' timing draw from engine::Random, so what
// is drawn never changes which candies fall for a seed.
class Math {
public:
    static constexpr float PI = 3.1415927f;

    // The fixed seed given to the host, else the clock, seeds the session's generator.
    static void randomize();
    // The generator the app's games draw from.
    static RulesRandom& sessionRandom();

    // Index of the smallest value that passes filter (first of equals), -1 when none passes.
    static int getMinIndex(const float* values, int count, const std::function<bool(float)>& filter);
    // Index of the largest value (first of equals), -1 when count <= 0.
    static int getMaxIndex(const int* values, int count);

    // Degrees of direction v as node rotations count them: 0 up, 90 right, clockwise, -180 .. 180.
    static float getRotation(const engine::Vec2& v);
    static float getRotation(const engine::Vec2& from, const engine::Vec2& to) {
        return getRotation(to - from);
    }
    // The unit vector a node rotated by degrees faces.
    static engine::Vec2 getVector(float degrees);
};

} // namespace pro
