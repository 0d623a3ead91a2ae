#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Does nothing for a while; used to space out steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace engine
