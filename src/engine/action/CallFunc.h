#pragma once

#include "engine/action/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once, on the main thread, when reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

private:
    std::function<void()> _function;
};

} // namespace engine
