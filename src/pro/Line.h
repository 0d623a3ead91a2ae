#pragma once

#include "engine/base/Vec2.h"

namespace pro {

// The infinite line through start and end. A parameter t names the point start + t * (end - start):
// 0 is start, 1 is end, values outside 0 .. 1 lie on the extension. Out pointers may be null.
class Line {
public:
    engine::Vec2 start;
    engine::Vec2 end;

    constexpr Line() = default;
    constexpr Line(const engine::Vec2& start_, const engine::Vec2& end_) : start(start_), end(end_) {}

    // Perpendicular distance from p; t gets the foot's parameter. 0 (t untouched) when start == end.
    float distanceFrom(const engine::Vec2& p, float* t = nullptr) const;
    // Where the two lines cross: this at s, other at t. False when either has zero length or they
    // are parallel, and then nothing is written.
    bool intersectWithLine(const Line& other, float* s, float* t) const;
    bool intersectWithLine(const Line& other, engine::Vec2* out) const;
    // The parameters t1 <= t2 where the line meets the circle (equal for a tangent). False when it
    // misses, or when the line has zero length, and then nothing is written.
    bool intersectWithCircle(const engine::Vec2& center, float radius, float* t1, float* t2) const;
    bool intersectWithCircle(const engine::Vec2& center, float radius, engine::Vec2* p1,
                             engine::Vec2* p2) const;

    engine::Vec2 pointAt(float t) const { return start + (end - start) * t; }
};

} // namespace pro
