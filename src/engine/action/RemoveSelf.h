#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Removes the node from its parent, by default with cleanup (its actions and timers stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override { return clone(); }

private:
    bool _cleanup = true;
};

} // namespace engine
