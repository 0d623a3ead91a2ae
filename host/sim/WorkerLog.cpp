/*
 * Takes over the engine's log and filters it to stderr, remembering the lines shown so that a
 * repeat is dropped. Between startCapture and stopCapture it also keeps the lines for the caller.
 */
#include "WorkerLog.h"

#include "engine/platform/Log.h"

#include <cstdio>

WorkerLog::WorkerLog() {
    engine::setLogSink([this](const std::string& line) { write(line); });
}

WorkerLog::~WorkerLog() {
    engine::setLogSink(nullptr);
    if (_suppressed)
        std::fprintf(stderr,
                     "gleamseeker-sim: %zu log lines past the first %zu distinct ones were not shown\n",
                     _suppressed, kMaxDistinctLines);
}

void WorkerLog::startCapture() {
    _captured.clear();
    _capturing = true;
}

std::string WorkerLog::stopCapture() {
    _capturing = false;
    return _captured.empty() ? std::string() : _captured.back();
}

void WorkerLog::write(const std::string& line) {
    // Comes before the duplicate check, so a level rejected for an already shown reason still gets
    // its reason.
    if (_capturing) _captured.push_back(line);
    if (_shown.count(line)) return;
    if (_shown.size() >= kMaxDistinctLines) {
        ++_suppressed;
        return;
    }
    _shown.insert(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}
