#pragma once

#include "GamePlayer.h"
#include "LevelReport.h"
#include "ReportFiles.h"
#include "SimOptions.h"
#include "WorkerPool.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

// One run of the simulator: every game of every level asked for (or of the shard's slice of
// them), by every player asked for, spread over the workers; each level's lines printed as soon
// as its games are in (in level order), then the summary line. Game k of every level is played
// from seed S + k by every player, so the lines depend neither on the workers nor on the shards.
class Simulator {
public:
    // Longer than any game takes even under the sanitizers: past it a worker counts as hung. The
    // expert's games think for each move, so they have this much per move made in addition.
    static constexpr std::chrono::seconds kDefaultGameTimeout{300};

    Simulator(const SimOptions& options, GamePlayerFactory factory, std::FILE* out,
              WorkerPool::Clock::duration gameTimeout = kDefaultGameTimeout);

    // Plays the run and returns the exit code: 0 when every level loaded and every game was played,
    // 1 otherwise (or when the report could not be drawn), 2 when a file cannot be written.
    int run();

    // The games [first, last) of level's games 0..games-1 that shard K of N plays: the shards cut
    // the (level, game) pairs of the run, level by level, into N slices of (nearly) equal length.
    struct Slice {
        unsigned first = 0, last = 0;
    };
    static Slice sliceOf(const SimOptions& options, int level);

private:
    struct Task {
        GameTask game;
        unsigned index; // game k of the level
        size_t player;  // into the options' players
    };
    struct PendingLevel {
        Slice games;
        // By player, then game - games.first.
        std::vector<std::vector<std::optional<GameResult>>> results;
    };

    void planTasks();
    void onResult(size_t task, const GameResult& result);
    // Prints (and writes to the files) every level whose games are all in, in level order.
    void reportFinishedLevels();
    void printSummary(double wallSeconds) const;

    SimOptions _options;
    GamePlayerFactory _factory;
    std::FILE* _out;
    WorkerPool::Clock::duration _gameTimeout;
    ReportFiles _files;
    std::vector<Task> _tasks;
    std::map<int, PendingLevel> _pending;
    uint64_t _frames = 0;
    // The expert's look-ahead, over the run.
    uint64_t _expertMoves = 0, _expertMicros = 0, _expertTrials = 0;
    bool _allRan = true;
};
