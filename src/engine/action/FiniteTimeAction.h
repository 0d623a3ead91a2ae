#pragma once

#include "engine/action/Action.h"

namespace engine {

// An action with a known duration in seconds; only these can be sequenced, spawned or repeated.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

    // Moves the action to progress t (0 = start, 1 = end). Easing may pass values outside 0..1.
    virtual void update(float t) = 0;

protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

} // namespace engine
