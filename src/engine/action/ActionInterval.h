#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// Runs for a fixed duration; each step turns the elapsed time into a progress t from 0 to 1 and
// calls update(t). The last step always delivers exactly t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(_elapsed); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;

private:
    // Double so that sixty steps of 1/60 s add up to one second without a stray frame.
    double _elapsed = 0.0;
};

} // namespace engine
