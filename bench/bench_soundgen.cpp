// Build-time cost of the sound generator: rendering and encoding the game's sounds on one thread.
#include "soundgen/ContentLoader.h"
#include "soundgen/SoundGenerator.h"

#include <benchmark/benchmark.h>

namespace {

const soundgen::Content& content() {
    static const soundgen::Content loaded = soundgen::ContentLoader::loadDirectory(SOUNDGEN_CONTENT_DIR);
    return loaded;
}

// Every effect, rendered, mastered and encoded as MP3.
void BM_AllEffects(benchmark::State& state) {
    soundgen::SoundGenerator generator(content());
    for (auto _ : state)
        for (size_t i = 0; i < content().effects.size(); ++i)
            benchmark::DoNotOptimize(generator.encode(i));
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

// One music loop (the livelier, denser one), rendered twice over for the seam and encoded as Vorbis.
void BM_MusicLoop(benchmark::State& state) {
    soundgen::SoundGenerator generator(content());
    size_t index = generator.size() - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.encode(index));
}
BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
