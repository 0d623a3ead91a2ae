#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// The rules' own timed events: every delay a turn waits on (a swap's move, a delayed hit, a
// flight) is kept here rather than in the pictures' actions, so the rules run the same whether or
// not anything is drawn. Each event belongs to an owner (a candy, a cell, a board); cancelling
// the owner drops its pending events, as stopping a node's actions does.
//
// Time counts exactly as the engine's actions count it, so an event fires on the very frame, and
// in the very order, a delay-then-call action would: owners run in the order they first got an
// event (an owner left without events loses its place), each owner's events in the order they
// were scheduled; the frame's step is added to each event's elapsed time (a double fed float
// steps) and the event fires once it has reached its delay. An owner that gets its first event
// while the clock advances waits for the next advance; so does an event scheduled for an owner
// the advance has already visited. While heldBack() answers true (the engine's actions are being
// updated, and this clock will advance after them in the same frame), an event for an owner with
// nothing pending skips the next advance, as an action on a node new to the action list would
// first step in the next frame; an owner already waiting is still to be visited, so its new event
// counts the coming advance.
class RulesClock {
public:
    using Event = std::function<void()>;

    // A reference that knows when its clock is gone: for owners that may outlive the game that
    // scheduled their events (pooled candies) and must cancel them when they are cleaned up.
    class Handle {
    public:
        Handle() = default;
        RulesClock* get() const { return _alive.expired() ? nullptr : _clock; }

    private:
        friend class RulesClock;
        Handle(RulesClock* clock, std::weak_ptr<const bool> alive)
            : _clock(clock), _alive(std::move(alive)) {}
        RulesClock* _clock = nullptr;
        std::weak_ptr<const bool> _alive;
    };

    RulesClock();
    ~RulesClock();
    RulesClock(const RulesClock&) = delete;
    RulesClock& operator=(const RulesClock&) = delete;

    // event runs delay seconds from now, counted by the advances to come (the first one included).
    void schedule(const void* owner, float delay, Event event);
    // Drops every pending event of owner (safe from inside an event, its own included).
    void cancel(const void* owner);
    // Drops everything.
    void clear();
    // One step of the game's time.
    void advance(float dt);

    Handle handle() { return Handle(this, _alive); }
    std::function<bool()> heldBack;
    bool hasPending(const void* owner) const;
    size_t pendingCount() const;

private:
    struct Pending;
    struct Owner;

    Owner* find(const void* owner) const;
    void compact();

    std::vector<std::unique_ptr<Owner>> _owners;
    std::unordered_map<const void*, Owner*> _index;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    bool _advancing = false;
    bool _removed = false;
};
