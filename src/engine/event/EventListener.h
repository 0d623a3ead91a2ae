#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// The base of input listeners. A listener is bound to a node and hears input only while that node
// is in the running scene, visible (with all its ancestors), and neither it nor its listeners
// are paused.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isPaused() const { return _paused; }
    Node* getAssociatedNode() const { return _node; }
    bool isRegistered() const { return _registered; }

    // Whether the listener may hear input now.
    bool isActive() const;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;
};

} // namespace engine
