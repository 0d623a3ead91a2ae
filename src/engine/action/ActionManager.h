#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every node's actions once per frame, in a fixed order (targets in the order they first got
// an action, actions in the order they were run), so a headless run is deterministic.
// Actions added during an update start at once but take their first step in the next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on target. A paused target keeps it waiting.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAll();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    // Targets this answers true for stand still: their actions stay, unstepped (to show that
    // what a game decides does not hang on its pictures). Null: every target steps.
    void setFrozen(std::function<bool(const Node*)> frozen) { _frozen = std::move(frozen); }
    // Inside update: an action added now first steps in the next one.
    bool isUpdating() const { return _updating; }

private:
    struct Entry;
    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<const Node*, Entry*> _index;
    std::function<bool(const Node*)> _frozen;
    bool _updating = false;
    bool _removed = false; // a slot was emptied since the last compact()
};

} // namespace engine
