/*
 * Ties the simulator's options to the fields of SimOptions. commandLine builds a table in which an
 * option carries a callback that checks the text and stores it; parse runs the arguments through
 * such a table and then asks for what is missing, and helpText prints the same table, so both work
 * from one list. The callbacks and flags refer to this object's own fields, so a table must not
 * outlive the SimOptions that built it.
 */
#include "SimOptions.h"

#include "CommandLine.h"

#include <filesystem>
#include <limits>

namespace {

// "A" or "A-B" with 1 <= A <= B.
bool parseLevels(const std::string& text, int& first, int& last) {
    // The bound keeps both casts to int below in range.
    constexpr unsigned kMax = std::numeric_limits<int>::max();
    const size_t dash = text.find('-');
    const auto a = CommandLine::parsePositive(text.substr(0, dash), kMax);
    // Without a dash, substr(0, npos) is the whole text and b copies a: "5" gives 5 and 5, "3-7"
    // gives 3 and 7, while "7-3" is refused and leaves first and last alone.
    const auto b = dash == std::string::npos ? a : CommandLine::parsePositive(text.substr(dash + 1), kMax);
    if (!a || !b || *b < *a) return false;
    first = int(*a);
    last = int(*b);
    return true;
}

// "K/N" with 1 <= K <= N.
bool parseShard(const std::string& text, unsigned& k, unsigned& n) {
    const size_t slash = text.find('/');
    // Needed because npos + 1 wraps to 0: without this test "4" would be read on both sides and
    // pass as 4/4.
    if (slash == std::string::npos) return false;
    const auto a = CommandLine::parsePositive(text.substr(0, slash)),
               b = CommandLine::parsePositive(text.substr(slash + 1));
    if (!a || !b || *a > *b) return false;
    k = *a;
    n = *b;
    return true;
}

// A refused text leaves the default in out.
bool setPositive(const std::string& text, unsigned max, unsigned& out) {
    const auto value = CommandLine::parsePositive(text, max);
    if (value) out = *value;
    return value.has_value();
}

} // namespace

// The README's option table says the same, word for word (a test holds them together).
CommandLine SimOptions::commandLine() {
    namespace fs = std::filesystem;
    CommandLine line;
    line.option("--assets", "DIR", "an existing directory",
                "the generated asset tree (default: found beside the binary, as the game finds it)",
                [&](const std::string& v) {
                    // Stored before the check, so the field holds a refused path too; the same
                    // goes for csvFile and reportDir.
                    assetsDir = v;
                    return fs::is_directory(v);
                });
    line.option("--levels", "A[-B]", "a level A or a range A-B of levels (1 <= A <= B)",
                "the levels to play: level A, or levels A to B",
                [&](const std::string& v) { return parseLevels(v, firstLevel, lastLevel); });
    line.require("--levels");
    line.option("--games", "N", "a positive integer",
                "games played of each level (default " + std::to_string(kDefaultGames) + ")",
                [&](const std::string& v) { return setPositive(v, std::numeric_limits<int>::max(), games); });
    line.option("--seed", "S", "an unsigned 32-bit integer",
                "game k of a level uses seed S + k (default " + std::to_string(kDefaultSeed) +
                    "), so a run repeats exactly",
                [&](const std::string& v) {
                    const auto value = CommandLine::parseUnsigned(v, std::numeric_limits<uint32_t>::max());
                    if (value) seed = static_cast<uint32_t>(*value);
                    return value.has_value();
                });
    // The 256 in the text is written out by hand and has to follow kMaxJobs.
    line.option("--jobs", "J", "a number of worker processes from 1 to 256",
                "spread the games over J worker processes (default 1); the results do not change",
                [&](const std::string& v) { return setPositive(v, kMaxJobs, jobs); });
    line.option("--csv", "FILE", "a file path in an existing directory",
                "also write the results per level and per game as CSV", [&](const std::string& v) {
                    csvFile = v;
                    return CommandLine::isFilePathInExistingDirectory(v);
                });
    line.option("--player", "LIST", "random, greedy or expert, or a comma list of them",
                "who plays: random, greedy (default) or expert, or a comma list played side by side",
                [&](const std::string& v) {
                    const auto kinds = PlayerKinds::parseList(v);
                    // The list replaces the default player rather than adding to it.
                    if (kinds) players = *kinds;
                    return kinds.has_value();
                });
    line.option("--report", "DIR", "an existing directory",
                "write results.csv, results.json and index.html with charts into DIR",
                [&](const std::string& v) {
                    reportDir = v;
                    return fs::is_directory(v);
                });
    line.option("--shard", "K/N", "K/N with 1 <= K <= N",
                "play only the K-th of N equal slices of the (level, game) pairs (merge the CSVs after)",
                [&](const std::string& v) { return parseShard(v, shard, shards); });
    line.flag("--with-scene", withScene,
              "play the whole game scene headless, pictures and all, instead of the rules alone (the "
              "results are the same)");
    line.flag("--help", help, "print this table and exit 0");
    line.flag("--version", version, "print the name and version of the simulator and exit 0");
    return line;
}

bool SimOptions::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line = commandLine();
    if (!line.parse(args, error)) return false;
    // Help and version need no levels, so a missing --levels is let through when either is set;
    // the caller has to look at these flags before the levels, which may then still be 0.
    if (const std::string missing = line.missing(); !help && !version && !missing.empty()) {
        error = missing + " is required (try --help)";
        return false;
    }
    return true;
}

// The defaults shown come from the constants, so the text is the same before and after parse.
std::string SimOptions::helpText() {
    return commandLine().help("gleamseeker-sim");
}
