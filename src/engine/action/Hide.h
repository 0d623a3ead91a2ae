#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Makes a node invisible; reverses into Show.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

} // namespace engine
