/*
 * Blends a node from the colour it has at the start to a given one; startWithTarget must run
 * before update.
 */
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Changes a node's own colour. No reverse.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override { return nullptr; }

private:
    // Overwritten at each start, so it holds nothing useful before the first.
    Color3B _from;
    Color3B _to;
};

} // namespace engine
