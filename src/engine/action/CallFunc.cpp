#include "engine/action/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->_function = std::move(function);
    return autoreleaseIf(a, true);
}

void CallFunc::update(float) {
    // A copy: the function may stop this very action (and so release it) while it runs.
    if (auto fn = _function) fn();
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

} // namespace engine
