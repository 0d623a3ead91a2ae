/*
 * Lays all games of all levels out as one flat range of task indices, lets the worker pool play
 * them and prints the answers level by level. taskAt turns an index into a level and a seed;
 * onResult turns it back and parks the result in _pending, since workers finish in no fixed order.
 * reportFinishedLevels then releases whole levels in order and adds them to _frames and _allRan,
 * which the summary and the exit code read.
 */
#include "Simulator.h"

#include <algorithm>

namespace {

constexpr double kFramesPerSecond = 60.0;

} // namespace

Simulator::Simulator(const SimOptions& options, GamePlayerFactory factory, std::FILE* out,
                     WorkerPool::Clock::duration gameTimeout)
    : _options(options), _factory(std::move(factory)), _out(out), _gameTimeout(gameTimeout) {}

int Simulator::run() {
    if (!_options.csvFile.empty()) {
        _csv = std::fopen(_options.csvFile.c_str(), "w");
        if (!_csv) {
            std::fprintf(stderr, "gleamseeker-sim: cannot write the CSV file \"%s\"\n",
                         _options.csvFile.c_str());
            return 2;
        }
        // This may still sit in the stream's buffer when workers are forked; the pool flushes
        // before each fork, so a child's exit does not write it again.
        std::fputs(LevelTally::csvHeader().c_str(), _csv);
    }
    const auto start = WorkerPool::Clock::now();
    _nextLevel = _options.firstLevel;
    const size_t levels = size_t(_options.lastLevel - _options.firstLevel) + 1;
    WorkerPool pool(_options.jobs, _factory, _gameTimeout);
    pool.run(
        levels * _options.games, [this](size_t index) { return taskAt(index); },
        [this](size_t index, const GameResult& result) { onResult(index, result); });
    const double wall = std::chrono::duration<double>(WorkerPool::Clock::now() - start).count();
    printSummary(wall);
    // Beside the report, not in it: what a soak run watches for.
    std::fprintf(stderr, "gleamseeker-sim: peak resident memory of the largest worker: %.1f MiB\n",
                 double(WorkerPool::peakWorkerMemoryKib()) / 1024.0);
    if (_csv && std::fclose(_csv) != 0) {
        std::fprintf(stderr, "gleamseeker-sim: cannot finish the CSV file \"%s\"\n",
                     _options.csvFile.c_str());
        _allRan = false;
    }
    return _allRan ? 0 : 1;
}

GameTask Simulator::taskAt(size_t index) const {
    // With 100 games per level from level 5, index 250 is level 5 + 2 = 7, game 50.
    const int level = _options.firstLevel + int(index / _options.games);
    // Unsigned arithmetic: seeds past 2^32 - 1 wrap around to 0.
    const uint32_t seed = _options.seed + uint32_t(index % _options.games);
    return {level, seed};
}

void Simulator::onResult(size_t index, const GameResult& result) {
    const GameTask task = taskAt(index);
    auto& games = _pending[task.level];
    // Only a level's first result grows the vector. Empty slots stand for games still being played
    // or waiting.
    games.resize(_options.games);
    games[index % _options.games] = result;
    reportFinishedLevels();
}

void Simulator::reportFinishedLevels() {
    // One late result can release several levels: if level 3 completes last, 4 and 5 may already
    // be waiting. Each pass therefore looks up the new _nextLevel.
    for (auto it = _pending.find(_nextLevel); it != _pending.end(); it = _pending.find(_nextLevel)) {
        const auto& games = it->second;
        if (!std::all_of(games.begin(), games.end(), [](const auto& game) { return game.has_value(); }))
            return;
        LevelTally tally(_nextLevel);
        for (unsigned k = 0; k < games.size(); ++k)
            tally.add(k, _options.seed + k, *games[k]);
        std::fprintf(_out, "%s\n", tally.line().c_str());
        std::fflush(_out);
        if (_csv) std::fputs(tally.csvRows().c_str(), _csv);
        _frames += tally.frames();
        _allRan = _allRan && tally.ranFully();
        // Last use of the entry: games refers into it.
        _pending.erase(it);
        ++_nextLevel;
    }
}

void Simulator::printSummary(double wallSeconds) const {
    const double played = double(_frames) / kFramesPerSecond;
    const double speed = wallSeconds > 0 ? played / wallSeconds : 0.0;
    std::fprintf(_out, "simulated %.1f s of play in %.2f s: %.0f x real time\n", played, wallSeconds, speed);
    std::fflush(_out);
}
