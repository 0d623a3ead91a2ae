#pragma once

#include "engine/base/Vec2.h"

#include <functional>

namespace pro {

// The game's random choices and angle helpers. Randomness comes from the single C library
// generator (rand), which only randomize() seeds, so the game's sequence is its own. Only the rules
// draw from it (colours, specials, shuffles, the bonus phase); picture-only choices (the mascot's
// animations, the loading picture, particles) and the ads' timing draw from engine::Random, so what
// is drawn never changes which candies fall for a seed.
class Math {
public:
    static constexpr float PI = 3.1415927f;

    // srand(time(nullptr)).
    static void randomize();
    // True when one draw is even.
    static bool random();
    // 0 .. n-1; 0 without drawing when n <= 0.
    static int random(int n);
    // a .. b-1; a without drawing when b <= a.
    static int random(int a, int b);
    // One of 4096 evenly spaced values from a to b, both ends included.
    static float random(float a, float b);
    // An index 0 .. count-1 drawn by weight; the last index is the fall-back (all weights 0).
    static int random(int count, const int* weights);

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
