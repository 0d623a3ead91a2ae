#pragma once

#include "engine/action/RotateBy.h"

namespace engine {

// Turns a node to an angle in degrees the short way round (at most 180 degrees).
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }

private:
    float _angle = 0.0f;
};

} // namespace engine
