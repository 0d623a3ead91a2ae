/*
 * Decides whether a listener may hear input, from its own flags and its node's state.
 */
#include "engine/event/EventListener.h"

#include "engine/scene/Node.h"

namespace engine {

bool EventListener::isActive() const {
    return _registered && _enabled && !_paused && _node && _node->isRunning();
}

} // namespace engine
