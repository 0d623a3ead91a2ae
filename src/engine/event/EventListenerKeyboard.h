#pragma once

#include "engine/event/EventListener.h"
#include "engine/event/KeyCode.h"

#include <functional>

namespace engine {

class Event;

// Hears key presses and releases (codes from KeyCode.h). Listeners on nodes drawn on top hear a
// key first; Event::stopPropagation() keeps it from the rest.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace engine
