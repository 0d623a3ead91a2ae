#pragma once

#include "engine/action/Action.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Restarts an interval action every time it ends, carrying the surplus time of the step over
// into the next round. Never done; stop it by tag or with stopAllActions.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
};

} // namespace engine
