#pragma once

#include "engine/action/ScaleTo.h"

namespace engine {

// Multiplies a node's scale per axis; reversing divides it back.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float _factorX = 1.0f, _factorY = 1.0f;
};

} // namespace engine
