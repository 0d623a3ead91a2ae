#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

#include <map>
#include <vector>

namespace engine {

class Event;
class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches and keys to the listeners of the running scene's nodes, topmost first: the
// order is the reverse of the draw order, and listeners of one node go in the order added.
// Adding or removing listeners while an event is delivered is safe: removed ones hear nothing
// more, added ones start with the next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener and binds it to node. Each listener can be added once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    // Turns all dispatching off (the transition does this) or back on.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Input from the host and tests, in design coordinates (y up).
    void dispatchTouchBegan(const Vec2& location, int id = 0);
    void dispatchTouchMoved(const Vec2& location, int id = 0);
    void dispatchTouchEnded(const Vec2& location, int id = 0);
    void dispatchTouchCancelled(const Vec2& location, int id = 0);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    // True while a touch with this id is down.
    bool isTouchActive(int id = 0) const;

private:
    enum class Phase { Moved, Ended, Cancelled };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimants;
    };
    // Active listeners of one type, topmost first.
    std::vector<RefPtr<EventListener>> listenersInOrder(int type) const;
    void dispatchTouchPhase(Phase phase, const Vec2& location, int id);
    void dispatchKey(int keyCode, bool pressed);
    void setPaused(Node* node, bool paused, bool recursive);

    std::vector<RefPtr<EventListener>> _listeners;
    std::map<int, ActiveTouch> _touches;
    bool _enabled = true;
};

} // namespace engine
