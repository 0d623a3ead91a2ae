/*
 * Moves a node along an arc that is worked out once, at initialisation, as a parabola, a vertical
 * path or a straight line. Each update turns the elapsed fraction into a position from those
 * stored values alone. clone and reverse go back through create, so the shape is derived afresh
 * from the ends and the height.
 */
#include "pro/ParabolicSpline1To.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace pro {

using engine::Vec2;

ParabolicSpline1To* ParabolicSpline1To::create(float duration, const Vec2& from, const Vec2& to,
                                               float vertexY) {
    auto* action = new ParabolicSpline1To();
    return engine::autoreleaseIf(action, action->initWithDuration(duration, from, to, vertexY));
}

bool ParabolicSpline1To::initWithDuration(float duration, const Vec2& from, const Vec2& to, float vertexY) {
    _from = from;
    _to = to;
    _vertexY = vertexY;
    _vertical = from.x == to.x;
    const float rise0 = from.y - vertexY;
    const float rise1 = to.y - vertexY;
    // Opposite signs mean the vertex height lies between the ends; a zero rise0 could not serve as
    // the divisor below.
    _straight = rise0 == 0.0f || rise0 * rise1 < 0.0f;
    if (!_vertical && !_straight) {
        // Both ends share one coefficient, so their distances from the vertex are in the ratio h.
        // From (0, 0) to (30, 3) with vertexY 4: h = sqrt(-1 / -4) = 0.5, _xv = 30 / 1.5 = 20, _a
        // = -4 / 400 = -0.01.
        const float h = std::sqrt(rise1 / rise0);
        _xv = (to.x + from.x * h) / (1.0f + h);
        _a = rise0 / ((from.x - _xv) * (from.x - _xv));
    }
    return engine::ActionInterval::initWithDuration(duration);
}

Vec2 ParabolicSpline1To::positionAt(float t) const {
    // Lands on the end exactly, free of rounding.
    if (t == 1.0f) return _to;
    if (_straight) return Vec2::lerp(_from, _to, t);
    if (!_vertical) {
        const float x = _from.x + (_to.x - _from.x) * t;
        return {x, _vertexY + _a * (x - _xv) * (x - _xv)};
    }
    // Up (or down) to the vertex and on to the end at one constant speed.
    const float length = 2.0f * _vertexY - _from.y - _to.y;
    // length is negative for a dip, which flips the direction of both legs. It cannot be 0, as
    // both rises have the same sign here or rise1 is 0. Heights 0 to 2 over vertex 6 give length
    // 10 and toVertex 0.6; t = 0.8 is then 6 - 2 = 4.
    const float toVertex = (_vertexY - _from.y) / length;
    const float y = t < toVertex ? _from.y + length * t : _vertexY - length * (t - toVertex);
    return {_from.x, y};
}

void ParabolicSpline1To::update(float t) {
    if (_target) _target->setPosition(positionAt(t));
}

ParabolicSpline1To* ParabolicSpline1To::clone() const {
    return create(_duration, _from, _to, _vertexY);
}

ParabolicSpline1To* ParabolicSpline1To::reverse() const {
    return create(_duration, _to, _from, _vertexY);
}

} // namespace pro
