#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace pro {

// Sweeps a node around center by angle degrees (positive is clockwise, as node rotations are),
// keeping the distance it had when it started. scaled draws the circle in screen proportions:
// round on screen even when the design area is stretched unevenly.
class CircleTo : public engine::ActionInterval {
public:
    static CircleTo* create(float duration, const engine::Vec2& center, float angle, bool scaled);
    bool initWithDuration(float duration, const engine::Vec2& center, float angle, bool scaled);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    CircleTo* clone() const override;
    // The same sweep in the other direction.
    CircleTo* reverse() const override;

private:
    CircleTo() = default;
    // The vertical stretch of the screen, or 1 when unscaled or before the screen is known.
    float aspect() const;

    engine::Vec2 _center;
    float _angle = 0.0f;
    bool _scaled = false;
    float _radius = 0.0f;
    float _startAngle = 0.0f;
};

} // namespace pro
