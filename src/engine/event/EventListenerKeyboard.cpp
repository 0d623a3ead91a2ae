/*
 * Builds a keyboard listener through autoreleaseIf, with both callbacks still unset.
 */
#include "engine/event/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleaseIf(new EventListenerKeyboard(), true);
}

} // namespace engine
