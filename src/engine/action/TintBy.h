#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

// Shifts a node's colour channels by signed amounts (clamped to 0..255 on the way).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    bool initWithDuration(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    int16_t _delta[3] = {0, 0, 0};
    Color3B _from;
};

} // namespace engine
