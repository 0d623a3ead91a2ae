#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/BezierConfig.h"

namespace engine {

// Moves a node along a cubic Bezier path given relative to its start. Stacks with other moves like
// MoveBy: a shift made by another action since the previous step moves the whole path along.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    // The path offset from the start at progress t (exactly the end offset at t = 1).
    Vec2 bezierOffset(float t) const;
    // Applies the stacking shift and returns the new position for progress t.
    Vec2 stackedPosition(float t);

    // Relative to the start once running.
    BezierConfig _config;
    Vec2 _startPosition;
    Vec2 _previousPosition;
    // Where t = 1 lands when nothing else moved the node (exact for absolute end points).
    Vec2 _endPosition;
    Vec2 _origin;
};

} // namespace engine
