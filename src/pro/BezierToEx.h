#pragma once

#include "engine/action/BezierTo.h"

namespace pro {

// The engine's Bezier move (absolute points, stacking with other moves) that also turns the node to
// face its direction of travel. clone() and reverse() are the plain move's: they do not turn.
class BezierToEx : public engine::BezierTo {
public:
    static BezierToEx* create(float duration, const engine::BezierConfig& config);

    void update(float t) override;

private:
    BezierToEx() = default;
};

} // namespace pro
