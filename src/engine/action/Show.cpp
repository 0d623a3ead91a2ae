/*
 * Makes the node visible on each update whatever the progress value, so repeating it changes
 * nothing more.
 */
#include "engine/action/Show.h"

#include "engine/action/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* a = new Show();
    // There is nothing to initialise that could fail.
    return autoreleaseIf(a, true);
}

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

} // namespace engine
