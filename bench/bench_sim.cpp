// The simulator's cost: whole games of the shipped levels played headless by the autoplay player,
// as one worker of gleamseeker-sim plays them.
#include "HeadlessGame.h"

#include "level/LevelManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

constexpr double kFramesPerSecond = 60.0;

// One iteration: one game of every shipped level, each from the iteration's seed. The speed
// counters count decided games only: a game stopped at the frame cap idles through cheap frames
// and would flatter them.
void BM_PlayShippedLevels(benchmark::State& state) {
    if (!std::filesystem::is_directory(GS_BENCH_ASSETS "/level")) {
        state.SkipWithError("the asset tree is not built");
        return;
    }
    static HeadlessGame game(GS_BENCH_ASSETS);
    const int levels = pro::LevelManager::getInstance()->levelCount;
    using Clock = std::chrono::steady_clock;
    uint32_t seed = 1;
    double frames = 0, seconds = 0, unfinished = 0;
    for (auto _ : state) {
        for (int level = 1; level <= levels; ++level) {
            const Clock::time_point start = Clock::now();
            const GameResult result = game.play({level, seed, PlayerKind::Greedy});
            if (result.outcome == GameOutcome::Unfinished) {
                ++unfinished;
                continue;
            }
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
            frames += result.frames;
        }
        ++seed;
    }
    state.counters["frames"] = frames;
    state.counters["unfinished"] = unfinished;
    state.counters["us_per_frame"] = frames > 0 ? seconds / frames * 1e6 : 0.0;
    state.counters["x_real_time"] = seconds > 0 ? frames / kFramesPerSecond / seconds : 0.0;
}
BENCHMARK(BM_PlayShippedLevels)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
