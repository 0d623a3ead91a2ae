#include "board/RulesClock.h"

#include <algorithm>
#include <utility>

namespace {
// Frame times like 1/60 s are not exact in binary: six steps must end a 0.1 s delay.
constexpr double kTimeSlack = 1e-6;
} // namespace

struct RulesClock::Pending {
    float delay;
    Event event;
    bool waitOne;
    double elapsed = 0.0;
    bool live = true;
};

struct RulesClock::Owner {
    const void* key = nullptr; // null once the owner has no events left
    std::vector<Pending> events;
};

RulesClock::RulesClock() = default;
RulesClock::~RulesClock() = default;

RulesClock::Owner* RulesClock::find(const void* owner) const {
    auto it = _index.find(owner);
    return it == _index.end() ? nullptr : it->second;
}

void RulesClock::schedule(const void* owner, float delay, Event event) {
    if (!event) return;
    Owner* entry = find(owner);
    // Only a new owner waits: the advance that follows has yet to visit those it already has.
    const bool waitOne = !entry && heldBack && heldBack();
    if (!entry) {
        _owners.push_back(std::make_unique<Owner>());
        entry = _owners.back().get();
        entry->key = owner;
        _index[owner] = entry;
    }
    entry->events.push_back(Pending{std::max(0.0f, delay), std::move(event), waitOne});
}

void RulesClock::cancel(const void* owner) {
    Owner* entry = find(owner);
    if (!entry) return;
    for (Pending& p : entry->events)
        p.live = false;
    _removed = true;
    if (!_advancing) compact();
}

void RulesClock::clear() {
    for (auto& entry : _owners)
        for (Pending& p : entry->events)
            p.live = false;
    _removed = true;
    if (!_advancing) compact();
}

void RulesClock::advance(float dt) {
    const bool nested = std::exchange(_advancing, true);
    // Owners and events added on the way wait for the next advance (see the header).
    const size_t ownerCount = _owners.size();
    for (size_t o = 0; o < ownerCount; ++o) {
        Owner& entry = *_owners[o];
        if (!entry.key) continue;
        const size_t eventCount = entry.events.size();
        for (size_t i = 0; i < eventCount; ++i) {
            Pending& p = entry.events[i];
            if (!p.live || std::exchange(p.waitOne, false)) continue;
            p.elapsed += dt;
            if (p.elapsed + kTimeSlack < p.delay) continue;
            p.live = false;
            _removed = true;
            // Moved out: the event may schedule more on this owner, which can move the vector.
            Event event = std::move(p.event);
            event();
        }
    }
    _advancing = nested;
    if (!_advancing) compact();
}

void RulesClock::compact() {
    if (!std::exchange(_removed, false)) return;
    for (auto& entry : _owners) {
        std::erase_if(entry->events, [](const Pending& p) { return !p.live; });
        if (entry->events.empty() && entry->key) {
            _index.erase(entry->key);
            entry->key = nullptr;
        }
    }
    std::erase_if(_owners, [](const auto& entry) { return entry->key == nullptr; });
}

bool RulesClock::hasPending(const void* owner) const {
    const Owner* entry = find(owner);
    return entry &&
           std::any_of(entry->events.begin(), entry->events.end(), [](const Pending& p) { return p.live; });
}

size_t RulesClock::pendingCount() const {
    size_t n = 0;
    for (const auto& entry : _owners)
        n += static_cast<size_t>(std::count_if(entry->events.begin(), entry->events.end(),
                                               [](const Pending& p) { return p.live; }));
    return n;
}
