#pragma once

#include "engine/action/MoveBy.h"

namespace engine {

// Moves a node to a position in its parent's space (stacking like MoveBy). No reverse: the start
// is only known once it runs.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec2 _destination;
};

} // namespace engine
