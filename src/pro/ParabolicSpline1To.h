#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace pro {

// Moves a node from `from` to `to` along the parabola whose vertex (top of an arch, bottom of a
// dip) lies at height vertexY, at constant horizontal speed. It always starts at `from`, wherever
// the node is. When vertexY does not lie beyond both end heights no such arc exists and the node
// moves straight from `from` to `to`.
class ParabolicSpline1To : public engine::ActionInterval {
public:
    static ParabolicSpline1To* create(float duration, const engine::Vec2& from, const engine::Vec2& to,
                                      float vertexY);
    bool initWithDuration(float duration, const engine::Vec2& from, const engine::Vec2& to, float vertexY);

    void update(float t) override;
    ParabolicSpline1To* clone() const override;
    // The same arc from `to` back to `from`.
    ParabolicSpline1To* reverse() const override;

private:
    ParabolicSpline1To() = default;
    engine::Vec2 positionAt(float t) const;

    engine::Vec2 _from;
    engine::Vec2 _to;
    float _vertexY = 0.0f;
    bool _vertical = false;
    bool _straight = false;
    float _a = 0.0f;
    float _xv = 0.0f;
};

} // namespace pro
