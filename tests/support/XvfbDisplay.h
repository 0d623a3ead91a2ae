#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// A virtual X display of its own for a test that opens a real window: Xvfb picks a free display
// number (tests of other checkouts run side by side) and tells it through a pipe. The display is
// put in DISPLAY while it lives and shut down with the object.
class XvfbDisplay {
public:
    XvfbDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        const ssize_t got = _pid > 0 ? read(fds[0], number, sizeof number - 1) : -1;
        close(fds[0]);
        if (got <= 0) return;
        const char* previous = std::getenv("DISPLAY");
        _previous = previous ? previous : "";
        _hadPrevious = previous != nullptr;
        _name = ":" + std::string(number, size_t(got - (number[got - 1] == '\n' ? 1 : 0)));
        setenv("DISPLAY", _name.c_str(), 1);
    }
    ~XvfbDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        if (_name.empty()) return;
        if (_hadPrevious)
            setenv("DISPLAY", _previous.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Empty when Xvfb could not be started.
    const std::string& name() const { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
    std::string _previous;
    bool _hadPrevious = false;
};
