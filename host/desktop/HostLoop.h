#pragma once

class HostSession;

namespace engine {
class Application;
}

// How frames are driven: headless at a fixed step, or in a window at the display's pace.
class HostLoop {
public:
    virtual ~HostLoop() = default;
    // Makes the surface, launches the application through the session and runs frames until
    // the session is done or the player quits. Returns the process exit code.
    virtual int run(engine::Application& app, HostSession& session) = 0;
};
