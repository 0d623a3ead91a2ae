/*
 * Builds a one-by-one touch listener through autoreleaseIf, with its callbacks still unset.
 */
#include "engine/event/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleaseIf(new EventListenerTouchOneByOne(), true);
}

} // namespace engine
