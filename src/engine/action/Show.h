#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Makes a node visible; reverses into Hide.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

} // namespace engine
