/*
 * Creates touches and, on each move, shifts the current location into the previous one.
 */
#include "engine/event/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return autoreleaseIf(new Touch(id, location), true);
}

void Touch::setLocation(const Vec2& location) {
    _previous = _location;
    _location = location;
}

} // namespace engine
