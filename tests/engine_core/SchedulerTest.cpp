/*
 * Drives the Director's Scheduler with fixed frame times and counts or records the callbacks it
 * makes. Some tests call update() directly, others go through a Node in the fixture's scene and
 * advance it with step(). Direct timers use the address of a local as their target and callbacks
 * capture locals by reference, so those tests drop the target before the locals go out of scope.
 */
#include "CoreFixture.h"

#include "engine/platform/Scheduler.h"
#include "engine/scene/Node.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace engine;

using SchedulerTest = CoreTest;

namespace {
Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
} // namespace

TEST_F(SchedulerTest, TimersFireOnTheirOwnClock) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        float frame;
        int frames;
        int expectedCalls;
    };
    const Case cases[] = {
        {"every 0.1 s for one second of 1/60 frames", 0.1f, Scheduler::REPEAT_FOREVER, 0, 1.0f / 60, 60, 10},
        {"no drift with frames that do not divide the interval", 0.1f, Scheduler::REPEAT_FOREVER, 0, 0.03f,
         100, 30},
        {"repeat 2 means three calls", 0.1f, 2, 0, 0.05f, 40, 3},
        {"delay before the first call", 0.5f, Scheduler::REPEAT_FOREVER, 1.0f, 0.1f, 20, 3},
        {"one long frame fires every interval it covers", 0.1f, Scheduler::REPEAT_FOREVER, 0, 0.35f, 1, 3},
        {"three steps of 0.1 s reach 0.3 s", 0.3f, 0, 0, 0.1f, 3, 1},
        {"interval 0 runs once per frame", 0.0f, Scheduler::REPEAT_FOREVER, 0, 0.5f, 4, 4},
        {"delay, then once per frame", 0.0f, Scheduler::REPEAT_FOREVER, 0.5f, 0.25f, 4, 3},
        {"once after a delay", 0.0f, 0, 0.5f, 0.25f, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        int tag = 0;
        // repeat counts the calls after the first, so 2 gives three calls and 0 gives one. A delay
        // stands in for the first interval: with delay 1.0, interval 0.5 and twenty frames of 0.1
        // s, the calls come at 1.0, 1.5 and 2.0 s.
        scheduler().schedule([&](float) { ++calls; }, &tag, "t", c.interval, c.repeat, c.delay, false);
        for (int i = 0; i < c.frames; ++i)
            scheduler().update(c.frame);
        EXPECT_EQ(calls, c.expectedCalls);
        // The callback refers to calls, which ends with this iteration, so its timer must go
        // first.
        scheduler().unscheduleAllForTarget(&tag);
    }
}

TEST_F(SchedulerTest, EachCatchUpCallGetsTheInterval) {
    std::vector<float> dts;
    int tag = 0;
    scheduler().schedule([&](float dt) { dts.push_back(dt); }, &tag, "t", 0.25f, false);
    // 0.6 s holds two whole intervals of 0.25 s; the 0.1 s left over makes no call, and neither
    // call is told 0.6.
    scheduler().update(0.6f);
    EXPECT_EQ(dts, (std::vector<float>{0.25f, 0.25f}));
    scheduler().unscheduleAllForTarget(&tag);
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheTimerAndRestartsItsClock) {
    Node* n = Node::create();
    scene->addChild(n);
    int first = 0, second = 0;
    n->scheduleOnce([&](float) { ++first; }, 0.1f, "k");
    step(0.05f);
    // Comes 0.05 s into the first timer's wait. If the clock ran on, a call would come at 0.1 s;
    // restarted, it is due at 0.15 s.
    n->scheduleOnce([&](float) { ++second; }, 0.1f, "k");
    step(0.05f);
    EXPECT_EQ(first + second, 0);
    step(0.05f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(n->isScheduled("k"));
}

TEST_F(SchedulerTest, ATimerMayReplaceOrCancelItselfWhileFiring) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0, later = 0;
    n->schedule(
        [&](float) {
            ++calls;
            n->scheduleOnce([&](float) { ++later; }, 0.1f, "k");
        },
        0.1f, "k");
    step(0.35f); // the replacement stops the catch-up
    EXPECT_EQ(calls, 1);
    step(0.1f);
    EXPECT_EQ(later, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderAndBeforeTimers) {
    std::vector<int> order;
    int a = 0, b = 0, c = 0;
    // Added first and due in this very frame because its interval is 0, yet it must come after the
    // three updates. a and c share priority 5 and keep the order in which they were added.
    scheduler().schedule([&](float) { order.push_back(9); }, &a, "timer", 0.0f, false);
    scheduler().scheduleUpdate([&](float) { order.push_back(2); }, &a, 5, false);
    scheduler().scheduleUpdate([&](float) { order.push_back(1); }, &b, -1, false);
    scheduler().scheduleUpdate([&](float) { order.push_back(3); }, &c, 5, false);
    scheduler().update(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 9}));
    for (void* t : {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&c)})
        scheduler().unscheduleAllForTarget(t);
}

TEST_F(SchedulerTest, NodeUpdateRunsEveryFrameWithTheFrameTime) {
    struct Ticker : Node {
        float total = 0;
        void update(float dt) override { total += dt; }
    };
    auto* t = new Ticker();
    t->autorelease();
    scene->addChild(t);
    t->scheduleUpdate();
    step(0.25f, 4);
    EXPECT_FLOAT_EQ(t->total, 1.0f);
    t->unscheduleUpdate();
    step(0.25f);
    EXPECT_FLOAT_EQ(t->total, 1.0f);
}

TEST_F(SchedulerTest, FunctionsPostedFromOtherThreadsRunOnTheMainThreadAtTheNextStep) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> posted{0};
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // The functions run on the main thread inside step(), so ran and allOnMain can be
                // plain variables although four threads queue the work.
                scheduler().performFunctionInMainThread([&] {
                    ++ran;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
                ++posted;
            }
        });
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(ran, 0);
    step();
    EXPECT_EQ(ran, 400);
    EXPECT_TRUE(allOnMain);
}

TEST_F(SchedulerTest, TheQueueStillRunsWhileTheDirectorIsPaused) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0, queued = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    Director::getInstance().pause();
    scheduler().performFunctionInMainThread([&] { ++queued; });
    step(kFrame, 3);
    EXPECT_EQ(ticks, 0);
    // Three paused steps still run the function once, as it leaves the queue when it runs.
    EXPECT_EQ(queued, 1);
    Director::getInstance().resume();
    step();
    // One step gives one tick: the paused frames are not made up for.
    EXPECT_EQ(ticks, 1);
}
