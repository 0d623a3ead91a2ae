/*
 * Picks one of the program's modes from the command line: merging shards, printing help or the
 * version, or running a simulation whose result becomes the exit code. Bad arguments and a missing
 * assets folder end in fail() before the simulator is built.
 */
#include "HeadlessGame.h"
#include "HostPaths.h"
#include "ShardMerge.h"
#include "SimOptions.h"
#include "Simulator.h"
#include "Version.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kBadArguments = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "gleamseeker-sim: %s\n", message.c_str());
    return kBadArguments;
}

} // namespace

int main(int argc, char** argv) {
    // Tested before the options are parsed, so that everything after the word goes to the merge
    // unparsed.
    if (argc > 1 && std::string(argv[1]) == "merge")
        return ShardMerge::run(std::vector<std::string>(argv + 2, argv + argc), stdout);
    SimOptions options;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) return fail(error);
    if (options.help) {
        std::fputs(options.helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(Version::line("gleamseeker-sim").c_str());
        return 0;
    }
    const std::string assets =
        options.assetsDir.empty() ? HostPaths::findAssetsNearExecutable() : options.assetsDir;
    if (assets.empty()) return fail("no assets folder found near the executable; use --assets DIR");
    // The lambda holds copies of the path and the flag, and builds a game only when called.
    Simulator simulator(
        options,
        [assets, withScene = options.withScene] {
            return std::make_unique<HeadlessGame>(assets, HeadlessGame::kFrameCap, withScene);
        },
        stdout);
    return simulator.run();
}
