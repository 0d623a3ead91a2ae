/*
 * Keeps one entry per target, holding its retained actions, and steps them in insertion order. The
 * entry list fixes that order, while the index finds an entry by node. Removal during an update or
 * a bulk removal only empties a slot, so positions stay valid for the loops in progress.
 * Compaction then closes the gaps and drops entries without actions, at once when no such loop is
 * running.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// Held through unique_ptr, so its address survives growth of the entry list; the raw pointers in
// the index and the references held during an update rely on that.
struct ActionManager::Entry {
    Node* target = nullptr; // null once the target has no actions left
    bool paused = false;
    // Removed actions leave a null slot until the update ends.
    std::vector<Action*> actions;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAll();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        _entries.push_back(std::make_unique<Entry>());
        entry = _entries.back().get();
        entry->target = target;
        _index[target] = entry;
    }
    // Applies to the whole target: adding an action with paused false also resumes the actions
    // already there.
    entry->paused = paused;
    action->retain();
    entry->actions.push_back(action);
    // Comes last, once the action is retained and listed, so code run by the start already finds
    // it here.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    // Emptied before stop(), so a nested removal reached from there cannot find the action and
    // release it twice.
    entry.actions[index] = nullptr;
    _removed = true;
    action->stop();
    action->release();
    // May destroy the entry when this was its last action, so callers must not touch the entry
    // afterwards unless they hold _updating true.
    if (!_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target survives stop(); for an action that was never started it is null, and
    // nothing is found.
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) removeAt(*entry, static_cast<size_t>(it - entry->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    const bool wasUpdating = std::exchange(_updating, true); // keep the entry until we are done
    // The size is read again each round, so an action added to this target by a stop() is removed
    // too.
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i]) removeAt(*entry, i);
    _updating = wasUpdating;
    if (!_updating) compact();
}

void ActionManager::removeAll() {
    const bool wasUpdating = std::exchange(_updating, true);
    for (size_t e = 0; e < _entries.size(); ++e)
        for (size_t i = 0; i < _entries[e]->actions.size(); ++i)
            if (_entries[e]->actions[i]) removeAt(*_entries[e], i);
    _updating = wasUpdating;
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Entry* entry = find(target))
        for (Action* a : entry->actions)
            if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    return entry ? static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                     [](const Action* a) { return a != nullptr; }))
                 : 0;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    _updating = true;
    // Targets and actions added during the loop wait for the next frame.
    const size_t entryCount = _entries.size();
    for (size_t e = 0; e < entryCount; ++e) {
        Entry& entry = *_entries[e];
        if (entry.paused || !entry.target || (_frozen && _frozen(entry.target))) continue;
        // The target stays alive while its actions run, even if one of them removes it.
        RefPtr<Node> keepTarget(entry.target);
        const size_t actionCount = entry.actions.size();
        // Pausing is checked before each action, so one that pauses its own target holds back the
        // rest in this same frame.
        for (size_t i = 0; i < actionCount && !entry.paused; ++i) {
            Action* action = entry.actions[i];
            if (!action) continue;
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // The step may have removed this action already; its slot is then null and must not be
            // removed again.
            if (entry.actions[i] == action && action->isDone()) removeAt(entry, i);
        }
    }
    _updating = false;
    compact();
}

void ActionManager::compact() {
    // Only a removal leaves an empty slot or entry behind.
    if (!std::exchange(_removed, false)) return;
    for (auto& entry : _entries) {
        std::erase(entry->actions, nullptr);
        if (entry->actions.empty() && entry->target) {
            // The index entry goes first, while the target still provides its key and before the
            // entry it points to is freed below.
            _index.erase(entry->target);
            entry->target = nullptr;
        }
    }
    std::erase_if(_entries, [](const auto& entry) { return entry->target == nullptr; });
}

} // namespace engine
