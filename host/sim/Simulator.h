#pragma once

#include "GamePlayer.h"
#include "LevelTally.h"
#include "SimOptions.h"
#include "WorkerPool.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

// One run of the simulator: every game of every level asked for, spread over the workers, each
// level's line printed as soon as its games are in (in level order), then the summary line.
// Game k of every level is played from seed S + k, so the lines do not depend on the workers.
class Simulator {
public:
    // Longer than any game takes even under the sanitizers: past it a worker counts as hung.
    static constexpr std::chrono::seconds kDefaultGameTimeout{300};

    Simulator(const SimOptions& options, GamePlayerFactory factory, std::FILE* out,
              WorkerPool::Clock::duration gameTimeout = kDefaultGameTimeout);

    // Plays the run and returns the exit code: 0 when every level loaded and every game was played,
    // 1 otherwise, 2 when the CSV file cannot be written.
    int run();

private:
    GameTask taskAt(size_t index) const;
    void onResult(size_t index, const GameResult& result);
    // Prints (and writes to the CSV) every level whose games are all in, in level order.
    void reportFinishedLevels();
    void printSummary(double wallSeconds) const;

    SimOptions _options;
    GamePlayerFactory _factory;
    std::FILE* _out;
    WorkerPool::Clock::duration _gameTimeout;
    std::FILE* _csv = nullptr;
    // Results of the levels not yet reported, by level.
    std::map<int, std::vector<std::optional<GameResult>>> _pending;
    int _nextLevel = 0;
    uint64_t _frames = 0;
    bool _allRan = true;
};
