#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves a node by a fixed offset. Moves stack: if another action shifts the node meanwhile, that
// shift is kept and this offset is added on top.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _delta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
    // Where t = 1 lands when nothing else moved the node; exact, not start + delta * 1.
    Vec2 _endPosition;
    Vec2 _origin;
};

} // namespace engine
