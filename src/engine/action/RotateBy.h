#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns a node by an angle in degrees (positive is clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float _delta = 0.0f;
    float _start = 0.0f;
};

} // namespace engine
