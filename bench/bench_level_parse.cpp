// Reading and parsing one level file, as opening a level does: the largest shipped level (two
// boards) read whole through the engine's file access and parsed into its records.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "level/LevelInfo.h"

static void BM_LevelParse(benchmark::State& state) {
    const std::string path = std::string(GS_LEVEL_CONTENT_DIR) + "/13.txt";
    for (auto _ : state) {
        const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
        LevelInfo info;
        std::string error;
        if (!info.initWithString(text, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(info.boardCount);
    }
}
BENCHMARK(BM_LevelParse)->Unit(benchmark::kMicrosecond);
