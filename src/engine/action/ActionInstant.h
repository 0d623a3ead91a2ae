#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// A zero-duration action: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

} // namespace engine
