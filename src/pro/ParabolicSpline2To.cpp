/*
 * Moves a node through a given vertex along two parabola halves that meet there. Initialisation
 * derives one coefficient per half; update picks the half by time and halfAt turns the fraction of
 * that half into a point. Both halves take equal time whatever their widths, so horizontal speed
 * can change at the vertex.
 */
#include "pro/ParabolicSpline2To.h"

#include "engine/scene/Node.h"

namespace pro {

using engine::Vec2;

namespace {

// The coefficient of the parabola through end with its vertex at vertex; 0 when there is none.
float coefficient(const Vec2& end, const Vec2& vertex) {
    // Equal x would divide by zero and equal y leaves no curve; halfAt takes the 0 as a sign to go
    // straight.
    if (end.x == vertex.x || end.y == vertex.y) return 0.0f;
    // End (0, 0) with vertex (10, 5) gives -5 / 100 = -0.05, so at x = 5 the height is 5 - 0.05 *
    // 25 = 3.75.
    return (end.y - vertex.y) / ((end.x - vertex.x) * (end.x - vertex.x));
}

} // namespace

ParabolicSpline2To* ParabolicSpline2To::create(float duration, const Vec2& from, const Vec2& to,
                                               const Vec2& vertex) {
    auto* action = new ParabolicSpline2To();
    return engine::autoreleaseIf(action, action->initWithDuration(duration, from, to, vertex));
}

bool ParabolicSpline2To::initWithDuration(float duration, const Vec2& from, const Vec2& to,
                                          const Vec2& vertex) {
    _from = from;
    _to = to;
    _vertex = vertex;
    _a1 = coefficient(from, vertex);
    _a2 = coefficient(to, vertex);
    return engine::ActionInterval::initWithDuration(duration);
}

// Point u (0 .. 1) of one half, which runs from start to end; x moves at constant speed.
Vec2 ParabolicSpline2To::halfAt(const Vec2& start, const Vec2& end, float a, float u) const {
    const float x = start.x + (end.x - start.x) * u;
    // Interpolating y also covers a vertical half, where x stays fixed and could not yield a
    // height.
    if (a == 0.0f) return {x, start.y + (end.y - start.y) * u};
    return {x, _vertex.y + a * (x - _vertex.x) * (x - _vertex.x)};
}

void ParabolicSpline2To::update(float t) {
    if (!_target) return;
    // The end is set directly so that rounding cannot leave the node beside it. Otherwise each
    // half's time is stretched to 0 .. 1: t = 0.5 is the vertex, and t = 0.75 is halfway through
    // the second half.
    if (t == 1.0f)
        _target->setPosition(_to);
    else if (t <= 0.5f)
        _target->setPosition(halfAt(_from, _vertex, _a1, 2.0f * t));
    else
        _target->setPosition(halfAt(_vertex, _to, _a2, 2.0f * t - 1.0f));
}

ParabolicSpline2To* ParabolicSpline2To::clone() const {
    return create(_duration, _from, _to, _vertex);
}

ParabolicSpline2To* ParabolicSpline2To::reverse() const {
    // The vertex stays and the ends swap, so the two halves trade coefficients.
    return create(_duration, _to, _from, _vertex);
}

} // namespace pro
