#pragma once

#include "HostLoop.h"

// No window and no audio device. With --frames it runs that many fixed steps as fast as it can;
// without, it keeps real time (one fixed step per frame interval) until SIGINT or SIGTERM.
// Either way it stops after the frame in which the game asked to end.
class HeadlessLoop : public HostLoop {
public:
    int run(engine::Application& app, HostSession& session) override;
};
