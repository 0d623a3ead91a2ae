// The rules' clock must fire every event on the frame, and in the order, that a delay-then-call
// action on the engine's action manager would: results of seeded games depend on it. So each
// case runs the same script on both and compares what happened when.
#include "board/RulesClock.h"
#include "engine/action/ActionManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kOwners = 4;

// What a script sees of a timer: later(owner, delay, name, then) logs "frame:name" when it fires,
// then runs then; stop(owner) cancels the owner's pending events.
struct Timers {
    std::function<void(int, float, std::string, std::function<void()>)> later;
    std::function<void(int)> stop;
    std::vector<std::string> log;
    int frame = 0;
    void at(int owner, float delay, const std::string& name, std::function<void()> then = {}) {
        later(owner, delay, name, std::move(then));
    }
    std::function<void()> logged(const std::string& name, std::function<void()> then) {
        return [this, name, then] {
            log.push_back(std::to_string(frame) + ":" + name);
            if (then) then();
        };
    }
};

using Script = std::function<void(Timers&)>;

std::vector<std::string> runOnClock(const Script& script, int frames) {
    RulesClock clock;
    int owners[kOwners] = {};
    Timers t;
    t.later = [&](int o, float d, std::string name, std::function<void()> then) {
        clock.schedule(&owners[o], d, t.logged(name, std::move(then)));
    };
    t.stop = [&](int o) { clock.cancel(&owners[o]); };
    script(t);
    for (t.frame = 1; t.frame <= frames; ++t.frame)
        clock.advance(kFrame);
    EXPECT_EQ(clock.pendingCount(), 0u);
    return t.log;
}

std::vector<std::string> runOnActions(const Script& script, int frames) {
    engine::ActionManager actions;
    std::array<engine::RefPtr<engine::Node>, kOwners> owners;
    for (auto& o : owners)
        o = engine::Node::create();
    Timers t;
    t.later = [&](int o, float d, std::string name, std::function<void()> then) {
        actions.addAction(
            engine::Sequence::create(
                {engine::DelayTime::create(d), engine::CallFunc::create(t.logged(name, std::move(then)))}),
            owners[o].get(), false);
    };
    t.stop = [&](int o) { actions.removeAllActionsFromTarget(owners[o].get()); };
    script(t);
    for (t.frame = 1; t.frame <= frames; ++t.frame)
        actions.update(kFrame);
    actions.removeAll();
    engine::AutoreleasePool::getInstance().clear();
    return t.log;
}

void expectSameAsActions(const Script& script, const std::vector<std::string>& expected, int frames = 90) {
    const auto clock = runOnClock(script, frames);
    EXPECT_EQ(clock, runOnActions(script, frames));
    EXPECT_EQ(clock, expected);
}

TEST(RulesClockTest, ADelayEndsOnTheFrameAnActionsDelayDoes) {
    // The first advance counts; float steps reach 0.1 s on the sixth and 0.12 s on the eighth.
    const struct {
        float delay;
        int frame;
    } cases[] = {{0.0f, 1},  {kFrame, 1}, {0.05f, 3}, {0.1f, 6},
                 {0.12f, 8}, {0.125f, 8}, {0.3f, 18}, {1.0f, 60}};
    for (const auto& c : cases)
        expectSameAsActions([&](Timers& t) { t.at(0, c.delay, "x"); }, {std::to_string(c.frame) + ":x"});
}

TEST(RulesClockTest, SameFrameEventsRunByOwnerThenByOrderScheduled) {
    // Owner 1 got its first event before owner 0, so all of its events of a frame go first; an
    // owner left empty loses its place (owner 1 comes back after owner 0 at frame 20).
    expectSameAsActions(
        [](Timers& t) {
            t.at(1, 0.1f, "b1");
            t.at(0, 0.1f, "a1");
            t.at(0, 0.05f, "a0");
            t.at(1, 0.1f, "b2");
            t.at(0, 0.2f, "a2", [&t] { t.at(1, 0.0f, "b3"); });
        },
        {"3:a0", "6:b1", "6:b2", "6:a1", "12:a2", "13:b3"});
}

TEST(RulesClockTest, AnOwnerEmptiedByFiringOrCancellingRejoinsAtTheEnd) {
    // Owner 0 runs out at frame 3 and owner 2 is cancelled; both come back after owner 1.
    expectSameAsActions(
        [](Timers& t) {
            t.at(0, 0.05f, "a0");
            t.at(2, 0.5f, "c0");
            t.at(1, 0.1f, "b1", [&t] {
                t.at(0, 0.1f, "a-back");
                t.at(2, 0.1f, "c-back");
                t.at(1, 0.1f, "b-again");
            });
            t.stop(2);
        },
        {"3:a0", "6:b1", "12:b-again", "12:a-back", "12:c-back"});
}

TEST(RulesClockTest, EventsScheduledFromAnEventWaitOrRunAsActionsWould) {
    // From owner 1's event: its own new event, one for an owner already visited (0) and one for a
    // new owner (2) wait for the next advance, while an owner further down the list (3, already
    // waiting) advances the new event in this pass.
    expectSameAsActions(
        [](Timers& t) {
            t.at(0, 0.5f, "a-late");
            t.at(1, 0.1f, "b", [&t] {
                t.at(1, 0.0f, "b-next");
                t.at(2, 0.0f, "c-new");
                t.at(3, 0.0f, "d-same");
                t.at(0, 0.0f, "a-visited");
            });
            t.at(3, 1.0f, "d-late");
        },
        {"6:b", "6:d-same", "7:a-visited", "7:b-next", "7:c-new", "30:a-late", "60:d-late"});
}

TEST(RulesClockTest, CancellingAnOwnerDropsItsEventsOnly) {
    // Owner 0 is cancelled before its first event, owner 2 from inside its own event (its next
    // one in the same frame must not run), owner 3 by owner 1's event in the frame both are due.
    expectSameAsActions(
        [](Timers& t) {
            t.at(0, 0.1f, "a");
            t.stop(0);
            t.at(1, 0.1f, "b", [&t] { t.stop(3); });
            t.at(2, 0.1f, "c1", [&t] { t.stop(2); });
            t.at(2, 0.1f, "c2");
            t.at(3, 0.1f, "d");
            t.at(0, 0.1f, "a-again"); // owner 0 lost its first place with its events
        },
        {"6:b", "6:c1", "6:a-again"});
}

TEST(RulesClockTest, WhileHeldBackOnlyANewOwnerSkipsTheNextAdvance) {
    // As an action added while the actions update: on a node new to the list it first steps in
    // the next frame; on one already listed (and, the clock advancing after all actions, not yet
    // visited) it steps in this frame.
    RulesClock clock;
    bool actionsUpdating = false;
    clock.heldBack = [&] { return actionsUpdating; };
    int waiting = 0, fresh = 0, frame = 0;
    std::vector<std::string> log;
    auto note = [&](const char* name) {
        return [&, name] { log.push_back(std::to_string(frame) + ":" + name); };
    };
    clock.schedule(&waiting, 1.0f, note("long"));
    actionsUpdating = true;
    clock.schedule(&waiting, 0.1f, note("listed"));
    clock.schedule(&fresh, 0.1f, note("new"));
    actionsUpdating = false;
    for (frame = 1; frame <= 8; ++frame)
        clock.advance(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"6:listed", "7:new"}));
}

TEST(RulesClockTest, ClearDropsEverythingEvenMidAdvance) {
    RulesClock clock;
    int a = 0, b = 0, fired = 0;
    clock.schedule(&a, 0.0f, [&] {
        ++fired;
        clock.clear();
    });
    clock.schedule(&b, 0.0f, [&] { ++fired; });
    EXPECT_TRUE(clock.hasPending(&b));
    clock.advance(kFrame);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(clock.hasPending(&b));
    EXPECT_EQ(clock.pendingCount(), 0u);
}

} // namespace
