/*
 * Plays a slice of games through a WorkerPool and prints the levels in order. planTasks turns the
 * slice into a flat task list and one PendingLevel per level; the pool fetches tasks by index and
 * hands results back to onResult, in whatever order they finish, and reportFinishedLevels prints
 * and drops the levels that are complete. Both callbacks run in this process inside pool.run, so
 * the shared state needs no locks. The totals gathered on the way feed printSummary.
 */
#include "Simulator.h"

#include <algorithm>

namespace {

constexpr double kFramesPerSecond = 60.0;

} // namespace

Simulator::Simulator(const SimOptions& options, GamePlayerFactory factory, std::FILE* out,
                     WorkerPool::Clock::duration gameTimeout)
    : _options(options), _factory(std::move(factory)), _out(out), _gameTimeout(gameTimeout),
      _files(options.csvFile, options.reportDir) {}

Simulator::Slice Simulator::sliceOf(const SimOptions& o, int level) {
    // Pairs are counted level by level; shard K takes [total (K-1) / N, total K / N).
    const uint64_t games = o.games, total = uint64_t(o.lastLevel - o.firstLevel + 1) * games;
    // Multiplying before dividing spreads the remainder, and the end of shard K is the start of
    // shard K + 1, so no pair is lost or doubled. With levels 1-2 of 10 games and shard 2/3, the
    // range is [6, 13): games 6..9 of level 1 and 0..2 of level 2.
    const uint64_t from = total * (o.shard - 1) / o.shards, to = total * o.shard / o.shards;
    const uint64_t levelStart = uint64_t(level - o.firstLevel) * games;
    // A level outside the range has both ends clamped to the same side, which gives an empty
    // slice.
    const uint64_t first = std::clamp(from, levelStart, levelStart + games) - levelStart;
    const uint64_t last = std::clamp(to, levelStart, levelStart + games) - levelStart;
    return {unsigned(first), unsigned(last)};
}

void Simulator::planTasks() {
    for (int level = _options.firstLevel; level <= _options.lastLevel; ++level) {
        const Slice slice = sliceOf(_options, level);
        // An entry without games would count as complete and be reported as an empty level.
        if (slice.first == slice.last) continue;
        PendingLevel& pending = _pending[level];
        pending.games = slice;
        pending.results.assign(_options.players.size(),
                               std::vector<std::optional<GameResult>>(slice.last - slice.first));
        for (size_t p = 0; p < _options.players.size(); ++p)
            for (unsigned k = slice.first; k < slice.last; ++k)
                // Unsigned arithmetic: seeds past 2^32 - 1 wrap around to 0.
                _tasks.push_back({{level, _options.seed + k, _options.players[p]}, k, p});
    }
}

int Simulator::run() {
    // Opened first, so that a file that cannot be written is found before a game is played.
    if (!_files.open()) return 2;
    planTasks();
    const auto start = WorkerPool::Clock::now();
    WorkerPool pool(_options.jobs, _factory, _gameTimeout);
    pool.run(
        _tasks.size(), [this](size_t index) { return _tasks[index].game; },
        [this](size_t index, const GameResult& result) { onResult(index, result); });
    const double wall = std::chrono::duration<double>(WorkerPool::Clock::now() - start).count();
    printSummary(wall);
    // Beside the report, not in it: what a soak run watches for.
    std::fprintf(stderr, "gleamseeker-sim: peak resident memory of the largest worker: %.1f MiB\n",
                 double(WorkerPool::peakWorkerMemoryKib()) / 1024.0);
    if (!_files.finish()) _allRan = false;
    return _allRan ? 0 : 1;
}

void Simulator::onResult(size_t index, const GameResult& result) {
    const Task& task = _tasks[index];
    PendingLevel& pending = _pending[task.game.level];
    // A slice may start past game 0: in [6, 10), game 6 goes to slot 0.
    pending.results[task.player][task.index - pending.games.first] = result;
    reportFinishedLevels();
}

// Stops at the lowest level that still waits for a game, so a higher level that is done early
// stays in _pending and is printed once those before it are.
void Simulator::reportFinishedLevels() {
    while (!_pending.empty()) {
        const auto it = _pending.begin();
        const PendingLevel& pending = it->second;
        for (const auto& games : pending.results)
            if (!std::all_of(games.begin(), games.end(), [](const auto& game) { return game.has_value(); }))
                return;
        std::vector<LevelTally> tallies;
        for (size_t p = 0; p < pending.results.size(); ++p) {
            LevelTally tally(it->first, _options.players[p]);
            for (unsigned k = pending.games.first; k < pending.games.last; ++k)
                tally.add(k, _options.seed + k, *pending.results[p][k - pending.games.first]);
            _frames += tally.frames();
            if (tally.player() == PlayerKind::Expert) {
                _expertMoves += tally.movesMade();
                _expertMicros += tally.thinkMicros();
                _expertTrials += tally.trials();
            }
            tallies.push_back(std::move(tally));
        }
        const LevelReport report(std::move(tallies));
        std::fputs(report.lines().c_str(), _out);
        std::fflush(_out);
        _files.add(report);
        _allRan = _allRan && report.ranFully();
        _pending.erase(it);
    }
}

void Simulator::printSummary(double wallSeconds) const {
    // Skipped without an expert's moves, which also keeps the divisions below from a zero divisor.
    if (_expertTrials > 0 && _expertMoves > 0)
        std::fprintf(_out, "expert looked ahead %.1f moves per move made, %.1f ms per move made\n",
                     double(_expertTrials) / double(_expertMoves),
                     double(_expertMicros) / 1000.0 / double(_expertMoves));
    const double played = double(_frames) / kFramesPerSecond;
    const double speed = wallSeconds > 0 ? played / wallSeconds : 0.0;
    std::fprintf(_out, "simulated %.1f s of play in %.2f s: %.0f x real time\n", played, wallSeconds, speed);
    std::fflush(_out);
}
