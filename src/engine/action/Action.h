#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The ActionManager starts it on its target, steps it
// once per frame with the frame time and drops it once it reports done.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, unstarted copy with the same parameters.
    virtual Action* clone() const = 0;
    // The motion backwards, or null when the action has no meaningful reverse.
    virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is removed while running.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    // Kept after stop() so the manager can still find where the action ran.
    Node* _originalTarget = nullptr;

private:
    int _tag = INVALID_TAG;
};

} // namespace engine
