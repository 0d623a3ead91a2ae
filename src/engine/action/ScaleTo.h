#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Scales a node to a scale per axis. No reverse (the start is known only once it runs).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }

protected:
    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
};

} // namespace engine
