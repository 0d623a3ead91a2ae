#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace pro {

// Moves a node from `from` to `vertex` in the first half of its time and from `vertex` to `to` in
// the second, each half along a parabola with its vertex at `vertex` (a straight line when an end
// shares the vertex's x or y).
class ParabolicSpline2To : public engine::ActionInterval {
public:
    static ParabolicSpline2To* create(float duration, const engine::Vec2& from, const engine::Vec2& to,
                                      const engine::Vec2& vertex);
    bool initWithDuration(float duration, const engine::Vec2& from, const engine::Vec2& to,
                          const engine::Vec2& vertex);

    void update(float t) override;
    ParabolicSpline2To* clone() const override;
    // The same path from `to` back to `from`.
    ParabolicSpline2To* reverse() const override;

private:
    ParabolicSpline2To() = default;
    engine::Vec2 halfAt(const engine::Vec2& start, const engine::Vec2& end, float a, float u) const;

    engine::Vec2 _from;
    engine::Vec2 _to;
    engine::Vec2 _vertex;
    float _a1 = 0.0f;
    float _a2 = 0.0f;
};

} // namespace pro
