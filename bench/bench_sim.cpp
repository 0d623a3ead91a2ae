// The simulator's cost: whole games of the shipped levels played headless by the autoplay player,
// as one worker of gleamseeker-sim plays them.
#include "HeadlessGame.h"

#include "level/LevelManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr double kFramesPerSecond = 60.0;

// One iteration: one game of every shipped level, each from the iteration's seed.
void BM_PlayShippedLevels(benchmark::State& state) {
    if (!std::filesystem::is_directory(GS_BENCH_ASSETS "/level")) {
        state.SkipWithError("the asset tree is not built");
        return;
    }
    static HeadlessGame game(GS_BENCH_ASSETS);
    const int levels = pro::LevelManager::getInstance()->levelCount;
    uint32_t seed = 1;
    double frames = 0;
    for (auto _ : state) {
        for (int level = 1; level <= levels; ++level)
            frames += game.play(level, seed).frames;
        ++seed;
    }
    state.counters["frames"] = frames;
    state.counters["us_per_frame"] =
        benchmark::Counter(frames * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_real_time"] =
        benchmark::Counter(frames / kFramesPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayShippedLevels)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
