#pragma once

#include "engine/action/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes a node's own opacity to a value 0..255. No reverse.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return nullptr; }

protected:
    uint8_t _from = 255;
    uint8_t _to = 255;
};

} // namespace engine
