/*
 * Takes the node out of its parent in its single update, passing on the cleanup choice fixed at
 * creation, which clones keep.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->_cleanup = cleanup;
    return autoreleaseIf(a, true);
}

void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

} // namespace engine
