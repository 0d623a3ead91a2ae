#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger (or the mouse) from touch-down to touch-up, in design coordinates (y up).
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    // Moves the touch: the old location becomes the previous one.
    void setLocation(const Vec2& location);

private:
    Touch(int id, const Vec2& location)
        : _id(id), _location(location), _previous(location), _start(location) {}

    int _id;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

} // namespace engine
