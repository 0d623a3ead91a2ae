#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/Tween.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Wraps an interval action and reshapes its progress with one of the numbered easing curves.
class EaseAction : public ActionInterval {
public:
    static EaseAction* create(ActionInterval* inner, TweenType type);
    static EaseAction* create(ActionInterval* inner, int type);
    bool initWithAction(ActionInterval* inner, TweenType type);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    EaseAction* clone() const override;
    // The inner action reversed, eased with the mirrored curve.
    EaseAction* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner.get(); }
    TweenType getTweenType() const { return _type; }

private:
    RefPtr<ActionInterval> _inner;
    TweenType _type = TweenType::Linear;
};

} // namespace engine
