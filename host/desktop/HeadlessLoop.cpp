/*
 * Drives a session without a window, passing the director's animation interval, read after launch,
 * as the time step of each frame. With a frame limit it does not wait between frames; otherwise a
 * steady clock paces it.
 */
#include "HeadlessLoop.h"

#include "HostSession.h"

#include "engine/scene/Director.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace {

volatile std::sig_atomic_t gStopRequested = 0;

void requestStop(int) {
    gStopRequested = 1;
}

} // namespace

int HeadlessLoop::run(engine::Application& app, HostSession& session) {
    if (!session.launch(app)) return 1;
    const float step = engine::Director::getInstance().getAnimationInterval();
    if (session.options().frames) {
        while (!session.done())
            session.runFrame(step);
        return 0;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!gStopRequested && !session.done()) {
        session.runFrame(step);
        // Advances from the previous deadline, not from now, so oversleeping does not add up;
        // after a slow frame sleep_until() returns at once until the loop has caught up.
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(step));
        std::this_thread::sleep_until(next);
    }
    return 0;
}
