// The simulator's cost: whole games of the shipped levels played headless by the autoplay player,
// as one worker of gleamseeker-sim plays them: with the rules' view alone (the simulator's way) and
// with the whole scene (--with-scene), side by side.
#include "HeadlessGame.h"

#include "level/LevelManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

constexpr double kFramesPerSecond = 60.0;

// One worker for every benchmark: it sets up the process's game once, and main tears it down
// while the engine's own statics (the text atlas its pooled candies' labels hold) still stand.
std::unique_ptr<HeadlessGame> worker;

HeadlessGame& sharedGame() {
    if (!worker) worker = std::make_unique<HeadlessGame>(GS_BENCH_ASSETS);
    return *worker;
}

// The decided games of a run and the time they took. A game stopped at the frame cap idles
// through cheap frames and would flatter the speed, so it is left out.
struct Tally {
    double frames = 0, seconds = 0, unfinished = 0;

    GameResult play(HeadlessGame& game, const GameTask& task) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const GameResult result = game.play(task);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        if (result.outcome == GameOutcome::Unfinished) {
            ++unfinished;
            return result;
        }
        seconds += took;
        frames += result.frames;
        return result;
    }
    double microsPerFrame() const { return frames > 0 ? seconds / frames * 1e6 : 0.0; }
    double timesRealTime() const { return seconds > 0 ? frames / kFramesPerSecond / seconds : 0.0; }
};

bool sameResult(const GameResult& a, const GameResult& b) {
    return a.outcome == b.outcome && a.frames == b.frames && a.score == b.score && a.stars == b.stars &&
           a.movesLeft == b.movesLeft && a.moves == b.moves && a.goalsDone == b.goalsDone &&
           a.goalsTotal == b.goalsTotal && a.lossCause == b.lossCause;
}

bool assetsBuilt(benchmark::State& state) {
    if (std::filesystem::is_directory(GS_BENCH_ASSETS "/level")) return true;
    state.SkipWithError("the asset tree is not built");
    return false;
}

// One iteration: one game of every shipped level, each from the iteration's seed, as the simulator
// plays it (the rules' view alone).
void BM_PlayShippedLevels(benchmark::State& state) {
    if (!assetsBuilt(state)) return;
    HeadlessGame& game = sharedGame();
    game.setWithScene(false);
    const int levels = pro::LevelManager::getInstance()->levelCount;
    uint32_t seed = 1;
    Tally tally;
    for (auto _ : state) {
        for (int level = 1; level <= levels; ++level)
            tally.play(game, {level, seed, PlayerKind::Greedy});
        ++seed;
    }
    state.counters["frames"] = tally.frames;
    state.counters["unfinished"] = tally.unfinished;
    state.counters["us_per_frame"] = tally.microsPerFrame();
    state.counters["x_real_time"] = tally.timesRealTime();
}
BENCHMARK(BM_PlayShippedLevels)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The rules' view beside the whole scene in one run: each game is played from the same seed by
// both, one right after the other, so the machine's load falls on both alike. `differ` counts the
// games whose results were not the same (always a fault).
void BM_ModelBesideScene(benchmark::State& state) {
    if (!assetsBuilt(state)) return;
    HeadlessGame& game = sharedGame();
    const int levels = pro::LevelManager::getInstance()->levelCount;
    uint32_t seed = 1;
    Tally model, scene;
    double differ = 0;
    for (auto _ : state) {
        for (int level = 1; level <= levels; ++level) {
            const GameTask task{level, seed, PlayerKind::Greedy};
            game.setWithScene(false);
            const GameResult alone = model.play(game, task);
            game.setWithScene(true);
            differ += !sameResult(alone, scene.play(game, task));
        }
        ++seed;
    }
    game.setWithScene(false);
    state.counters["model_us_per_frame"] = model.microsPerFrame();
    state.counters["model_x_real_time"] = model.timesRealTime();
    state.counters["scene_us_per_frame"] = scene.microsPerFrame();
    state.counters["scene_x_real_time"] = scene.timesRealTime();
    state.counters["model_speedup"] =
        model.microsPerFrame() > 0 ? scene.microsPerFrame() / model.microsPerFrame() : 0.0;
    state.counters["differ"] = differ;
}
BENCHMARK(BM_ModelBesideScene)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    worker.reset();
    return 0;
}
