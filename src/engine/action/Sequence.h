#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

// Runs actions one after another. A long step that crosses several of them finishes each in
// order before starting the next, so every one delivers its exact end state and instant actions
// fire exactly once. Null entries are skipped (a trailing nullptr is allowed).
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    requires(std::is_convertible_v<A, FiniteTimeAction*>&&...) static Sequence* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed actions in reverse order; null if one of them has no reverse.
    Sequence* reverse() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double begin = 0.0, end = 0.0;
    };

    std::vector<Part> _parts;
    size_t _current = 0; // first part not yet finished
    bool _currentStarted = false;
};

} // namespace engine
