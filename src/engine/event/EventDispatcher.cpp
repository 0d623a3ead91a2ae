/*
 * Routes touches and keys to listeners attached to scene nodes, asking the nodes drawn last first.
 * A new touch is offered down that order, and the listeners whose handler returns true claim it;
 * its later moves and its end or cancel go to those claimants, kept by touch id in _touches.
 * Handlers may add or remove listeners and touches while they run, so the dispatch loops walk
 * lists of their own that hold references, and check that a listener is still active before
 * calling it.
 */
#include "engine/event/EventDispatcher.h"

#include "engine/event/Event.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Listeners held elsewhere can outlive the dispatcher, so they are marked unregistered and
    // lose their node pointer.
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a listener needs a listener object and a node");
        return;
    }
    // A listener has room for one node, so it must be removed before it can be added again, even
    // to another node.
    if (listener->_registered) {
        log("EventDispatcher: listener added twice");
        return;
    }
    listener->_registered = true;
    listener->_node = node;
    // A paused node's new listeners wait for its resume like the old ones.
    listener->_paused = node->isPaused();
    _listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // The fields are cleared before the erase, which may drop the last reference to the listener.
    listener->_registered = false;
    listener->_node = nullptr;
    std::erase_if(_listeners, [listener](const auto& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Collected first, because removeEventListener erases from _listeners and would break a loop
    // running over it.
    std::vector<EventListener*> doomed;
    for (const auto& l : _listeners)
        if (l->_node == node) doomed.push_back(l.get());
    for (EventListener* l : doomed)
        removeEventListener(l);
    if (recursive)
        for (Node* child : node->getChildren())
            removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& l : _listeners) {
        l->_registered = false;
        l->_node = nullptr;
    }
    _listeners.clear();
    // Touches in progress are dropped without a cancelled call.
    _touches.clear();
}

void EventDispatcher::setPaused(Node* node, bool paused, bool recursive) {
    for (const auto& l : _listeners)
        if (l->_node == node) l->_paused = paused;
    if (recursive)
        for (Node* child : node->getChildren())
            setPaused(child, paused, true);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPaused(node, true, recursive);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPaused(node, false, recursive);
}

// Groups the active listeners of one type by node, then reads the drawn nodes backwards: draw
// order A, B, C gives C's listeners, then B's, then A's. Listeners on the same node keep the order
// in which they were added. While dispatching is disabled the list is empty, so no new touch is
// claimed, but touches claimed earlier go on, since dispatchTouchPhase does not use this list.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(int type) const {
    std::vector<RefPtr<EventListener>> ordered;
    Scene* scene = Director::getInstance().getRunningScene();
    if (!_enabled || !scene) return ordered;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    for (const auto& l : _listeners)
        if (static_cast<int>(l->getType()) == type && l->isActive()) byNode[l->_node].push_back(l.get());
    // Saves walking the scene when nobody listens for this type.
    if (byNode.empty()) return ordered;
    // Nodes that are not drawn (outside the running scene or under an invisible node) hear nothing.
    std::vector<Node*> drawn;
    scene->walkInDrawOrder([&](Node* node) {
        if (byNode.count(node)) drawn.push_back(node);
    });
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        for (EventListener* l : byNode[*it])
            ordered.emplace_back(l);
    return ordered;
}

void EventDispatcher::dispatchTouchBegan(const Vec2& location, int id) {
    // A touch that begins again under an id still in use first cancels the old one, so its
    // claimants can finish.
    if (_touches.count(id)) dispatchTouchPhase(Phase::Cancelled, location, id);
    ActiveTouch& active = _touches[id];
    active.touch = Touch::create(id, location);
    // Keeps the touch alive for the whole loop even if a handler ends it and its entry is erased.
    RefPtr<Touch> touch = active.touch;
    Event event(Event::Type::Touch);
    for (const auto& l : listenersInOrder(static_cast<int>(EventListener::Type::TouchOneByOne))) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        // Removed or paused by an earlier listener of this same touch.
        if (!listener->isActive() || !listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        const bool claimed = listener->onTouchBegan(touch.get(), &event);
        // Looked up again instead of using active, because the handler may have ended this touch
        // and erased the entry that the reference points to.
        if (claimed && _touches.count(id)) _touches[id].claimants.emplace_back(listener);
        // A claim alone does not hide the touch from listeners below; it takes a claim by a
        // swallowing listener, or stopPropagation(). The claim is stored before the loop ends.
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) break;
    }
    auto it = _touches.find(id);
    // A touch nobody claimed is forgotten, so its later phases return at once.
    if (it != _touches.end() && it->second.claimants.empty()) _touches.erase(it);
}

void EventDispatcher::dispatchTouchMoved(const Vec2& location, int id) {
    dispatchTouchPhase(Phase::Moved, location, id);
}

void EventDispatcher::dispatchTouchEnded(const Vec2& location, int id) {
    dispatchTouchPhase(Phase::Ended, location, id);
}

void EventDispatcher::dispatchTouchCancelled(const Vec2& location, int id) {
    dispatchTouchPhase(Phase::Cancelled, location, id);
}

void EventDispatcher::dispatchTouchPhase(Phase phase, const Vec2& location, int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // Copies: the handlers may add, remove or start touches.
    RefPtr<Touch> touch = it->second.touch;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimants = it->second.claimants;
    // Erased before the handlers run, so isTouchActive() is already false inside them and a
    // handler can start a new touch with the same id.
    if (phase != Phase::Moved) _touches.erase(it);
    touch->setLocation(location);
    Event event(Event::Type::Touch);
    for (const auto& listener : claimants) {
        if (!listener->isActive()) continue;
        const auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                              : phase == Phase::Ended ? listener->onTouchEnded
                                                      : listener->onTouchCancelled;
        if (!handler) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        handler(touch.get(), &event);
        // Stopping here skips the remaining claimants for this phase only; after a move they still
        // get the next one.
        if (event.isStopped()) break;
    }
}

bool EventDispatcher::isTouchActive(int id) const {
    return _touches.count(id) != 0;
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    dispatchKey(keyCode, true);
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    dispatchKey(keyCode, false);
}

// Keys have no claimants: a press and its release each go through a newly built list, so a release
// can reach a listener that never saw the press.
void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    Event event(Event::Type::Keyboard);
    for (const auto& l : listenersInOrder(static_cast<int>(EventListener::Type::Keyboard))) {
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        // Checked again because an earlier handler may have removed or paused this listener after
        // the list was built.
        if (!listener->isActive() || !handler) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        handler(keyCode, &event);
        if (event.isStopped()) break;
    }
}

} // namespace engine
