/*
 * Makes the node invisible in its single update; the reverse is a Show, whatever the visibility
 * was before.
 */
#include "engine/action/Hide.h"

#include "engine/action/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* a = new Hide();
    return autoreleaseIf(a, true);
}

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

} // namespace engine
