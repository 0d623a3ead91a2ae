// soundgen: renders every sound effect and music loop of content/sound into the asset tree.
//   soundgen --content DIR --out DIR [--jobs N] [--stamp FILE] [--quiet]
//   soundgen --content DIR --layers     (how loud each effect layer is within its effect)
#include "soundgen/ContentLoader.h"
#include "soundgen/EffectRenderer.h"
#include "soundgen/SoundGenerator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Empty strings mean that the option was not given, and jobs = 0 leaves the thread count to the
// hardware.
struct Options {
    std::string content;
    std::string out;
    std::string stamp;
    int jobs = 0;
    bool quiet = false;
    bool layers = false;
};

// Returns false for an unknown argument, and also for an option whose value is missing: without
// hasValue it matches no branch and falls through to the last one.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue)
            o.content = argv[++i];
        else if (arg == "--out" && hasValue)
            o.out = argv[++i];
        else if (arg == "--stamp" && hasValue)
            o.stamp = argv[++i];
        else if (arg == "--jobs" && hasValue)
            o.jobs = std::atoi(argv[++i]);
        else if (arg == "--quiet")
            o.quiet = true;
        else if (arg == "--layers")
            o.layers = true;
        else
            return false;
    }
    // The output directory is optional with --layers, since that mode only prints.
    return !o.content.empty() && (o.layers || !o.out.empty());
}

// `total` sums the encoded sizes, and the summary shows it in units of 1048576 bytes.
void printReport(const std::vector<soundgen::SoundReport>& reports, double elapsed) {
    size_t total = 0;
    std::printf("%-34s %7s %3s %9s %8s %8s\n", "file", "seconds", "ch", "loudness", "peak", "bytes");
    for (const auto& r : reports) {
        std::printf("%-34s %7.2f %3d %8.1fdB %6.1fdB %8zu%s\n", r.file.c_str(), r.seconds, r.channels,
                    r.loudnessDb, r.peakDb, r.bytes, r.peakLimited ? "  (peak-limited)" : "");
        total += r.bytes;
    }
    std::printf("%zu files, %.2f MB, %.2f s\n", reports.size(), total / 1048576.0, elapsed);
}

// One row per effect, with a column for each level that layerLevelsDb returns; music is not
// listed.
void printLayers(const soundgen::Content& content) {
    for (const soundgen::EffectDesign& effect : content.effects) {
        std::printf("%-34s", effect.file.c_str());
        for (double db : soundgen::EffectRenderer::layerLevelsDb(effect))
            std::printf(" %6.1f", db);
        std::printf("\n");
    }
}

} // namespace

// Exit codes: 0 for success, 1 for an exception while loading or generating, 2 for bad arguments.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: soundgen --content DIR (--out DIR [--jobs N] [--stamp FILE] [--quiet] | --layers)\n");
        return 2;
    }
    // Taken before loading, so the reported time covers reading the content as well as rendering.
    auto started = std::chrono::steady_clock::now();
    try {
        soundgen::Content content = soundgen::ContentLoader::loadDirectory(options.content);
        if (options.layers) {
            printLayers(content);
            return 0;
        }
        // The content is moved away here, so anything that needs it, like the layer listing, has
        // to come earlier.
        soundgen::SoundGenerator generator(std::move(content));
        // hardware_concurrency may return 0 when the count is unknown; writeAll then works on the
        // calling thread alone.
        int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency());
        auto reports = generator.writeAll(options.out, jobs);
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!options.quiet) printReport(reports, elapsed);
        // Written only after writeAll has returned, so a run in which a sound failed leaves an
        // existing stamp untouched.
        if (!options.stamp.empty()) std::ofstream(options.stamp) << reports.size() << " sounds\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
