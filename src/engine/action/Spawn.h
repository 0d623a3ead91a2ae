#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

#include <type_traits>
#include <vector>

namespace engine {

// Runs actions together; lasts as long as the longest. Shorter ones hold their end state.
// Null entries are skipped (a trailing nullptr is allowed).
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    requires(std::is_convertible_v<A, FiniteTimeAction*>&&...) static Spawn* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
};

} // namespace engine
