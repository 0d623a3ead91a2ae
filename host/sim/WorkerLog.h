#pragma once

#include <string>
#include <unordered_set>
#include <vector>

// The game's log inside a worker. Thousands of games repeat the same few lines, so each distinct
// line goes to stderr once; while a level loads, lines are also kept, so that the reason a level
// was rejected can go on its report line.
class WorkerLog {
public:
    // At most this many distinct lines are shown; the rest are only counted.
    static constexpr size_t kMaxDistinctLines = 200;

    // Routes the engine's log here until destruction.
    WorkerLog();
    ~WorkerLog();
    WorkerLog(const WorkerLog&) = delete;
    WorkerLog& operator=(const WorkerLog&) = delete;

    // Starts keeping lines (and forgets those kept before).
    void startCapture();
    // Stops keeping lines and returns the last one kept, or "" when there was none.
    std::string stopCapture();

private:
    void write(const std::string& line);

    std::unordered_set<std::string> _shown;
    size_t _suppressed = 0;
    bool _capturing = false;
    std::vector<std::string> _captured;
};
