/*
 * Solves crossings of the infinite line through start and end. Results are parameters along it: 0
 * is start, 1 is end, and values outside that range lie beyond the ends. The overloads that give
 * points call the parameter versions and convert with pointAt().
 */
#include "pro/Line.h"

#include <cmath>

namespace pro {

using engine::Vec2;

float Line::distanceFrom(const Vec2& p, float* t) const {
    if (start == end) return 0.0f;
    // Crossing with a perpendicular through p finds the foot: for (0,0)-(10,0) and p (3,4), s is
    // 30 / 100 = 0.3, the foot (3,0) and the distance 4.
    Line perpendicular(p, p + Vec2(start.y - end.y, end.x - start.x));
    float s = 0.0f;
    intersectWithLine(perpendicular, &s, nullptr);
    if (t) *t = s;
    return (pointAt(s) - p).length();
}

bool Line::intersectWithLine(const Line& other, float* s, float* t) const {
    Vec2 d1 = end - start;
    Vec2 d2 = other.end - other.start;
    float cross = d1.cross(d2);
    // Parallel lines have no single crossing; s and t then stay untouched.
    if (d1 == Vec2::ZERO || d2 == Vec2::ZERO || cross == 0.0f) return false;
    Vec2 between = other.start - start;
    if (s) *s = between.cross(d2) / cross;
    if (t) *t = between.cross(d1) / cross;
    return true;
}

bool Line::intersectWithLine(const Line& other, Vec2* out) const {
    float s = 0.0f;
    if (!intersectWithLine(other, &s, nullptr)) return false;
    if (out) *out = pointAt(s);
    return true;
}

bool Line::intersectWithCircle(const Vec2& center, float radius, float* t1, float* t2) const {
    Vec2 d = end - start;
    Vec2 f = start - center;
    float a = d.x * d.x + d.y * d.y;
    // A point has no direction to cross with: without this a would divide 0 by 0.
    if (a == 0.0f) return false;
    double cross = double(d.x * f.y - d.y * f.x);
    // Negative means the line misses; zero means it touches once, with t1 equal to t2. For
    // (-10,0)-(10,0) and radius 5 around the origin, disc is 400 * 25 = 10000, so t1 = (200 - 100)
    // / 400 = 0.25 and t2 = 0.75.
    float disc = float(double(a) * double(radius * radius) - cross * cross);
    if (disc < 0.0f) return false;
    float b = -(d.x * f.x + d.y * f.y);
    float root = std::sqrt(disc);
    if (t1) *t1 = (b - root) / a;
    if (t2) *t2 = (b + root) / a;
    return true;
}

bool Line::intersectWithCircle(const Vec2& center, float radius, Vec2* p1, Vec2* p2) const {
    float t1 = 0.0f, t2 = 0.0f;
    if (!intersectWithCircle(center, radius, &t1, &t2)) return false;
    if (p1) *p1 = pointAt(t1);
    if (p2) *p2 = pointAt(t2);
    return true;
}

} // namespace pro
