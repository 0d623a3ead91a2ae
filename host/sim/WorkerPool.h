#pragma once

#include "GamePlayer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Spreads games over worker processes. Each worker is forked from this process (which never loads
// the game itself), makes its own player and plays one game at a time, so the game's process-wide
// singletons stay apart and a crash takes down one worker, not the run. A worker that dies, or
// stays silent longer than the game timeout, has its game reported as crashed and is replaced.
class WorkerPool {
public:
    using Clock = std::chrono::steady_clock;
    using ResultHandler = std::function<void(size_t index, const GameResult& result)>;

    WorkerPool(unsigned jobs, GamePlayerFactory factory, Clock::duration gameTimeout);
    // Kills and reaps any worker still running.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Plays tasks 0 .. count-1 (taskAt gives each, asked in index order) and hands every result to
    // onResult in this process as it arrives. Returns when all have been handed over.
    void run(size_t count, const std::function<GameTask(size_t)>& taskAt, const ResultHandler& onResult);

    // The peak resident memory of the largest worker reaped so far, in KiB (for soak runs).
    static long peakWorkerMemoryKib();

    // A worker's side of the conversation: reads "LEVEL SEED PLAYER" lines from fd until it closes and
    // answers each with the result's line. Returns the process exit code.
    static int serve(int fd, GamePlayer& player);

private:
    struct Worker {
        pid_t pid = -1;
        int fd = -1; // this process's end of the socket pair
        std::string received;
        std::optional<size_t> task; // the game being played
        Clock::time_point deadline;
    };

    bool spawn(Worker& worker);
    [[noreturn]] void becomeWorker(int fd);
    // Sends the next task to an idle worker, or lets it go when there is none.
    void feed(Worker& worker);
    // Reads what the worker sent; true while it is alive and sane.
    bool receive(Worker& worker);
    // Reports the worker's game as crashed, then replaces the worker.
    void replace(Worker& worker, const std::string& why);
    // Closes the socket and waits for the process; returns what became of it.
    std::string reap(Worker& worker, bool kill);
    bool anyBusy() const;
    int pollTimeoutMs() const;

    pid_t _owner = -1; // the process running the pool
    unsigned _jobs;
    GamePlayerFactory _factory;
    Clock::duration _gameTimeout;
    std::vector<Worker> _workers;
    size_t _next = 0, _count = 0;
    const std::function<GameTask(size_t)>* _taskAt = nullptr;
    const ResultHandler* _onResult = nullptr;
};
