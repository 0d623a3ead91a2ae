#pragma once

#include "engine/action/BezierBy.h"

namespace engine {

// A Bezier move whose points are absolute (in the parent's space); they become relative to the
// node's position when it starts. No reverse: the start is known only once it runs.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

protected:
    BezierConfig _absoluteConfig;
};

} // namespace engine
