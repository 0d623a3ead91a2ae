#pragma once

#include "engine/event/EventListener.h"

#include <functional>

namespace engine {

class Event;
class Touch;

// Hears touches one at a time. onTouchBegan returns true to claim the touch; only a claiming
// listener hears its moves, end and cancellation. A swallowing listener that claims a touch hides
// it from every listener below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool _swallow = false;
};

} // namespace engine
