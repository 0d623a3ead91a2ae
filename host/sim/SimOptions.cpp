/*
 * Reads the simulator's command line into the option fields. parse first registers a handler for
 * each option, which checks the value and stores it through a captured reference, then hands the
 * arguments to CommandLine and last checks that the required level range was given.
 */
#include "SimOptions.h"

#include "CommandLine.h"

#include <filesystem>
#include <limits>

namespace {

// "A" or "A-B" with 1 <= A <= B.
bool parseLevels(const std::string& text, int& first, int& last) {
    // The limit is that of int, so the casts below cannot overflow.
    constexpr unsigned kMax = std::numeric_limits<int>::max();
    const size_t dash = text.find('-');
    const auto a = CommandLine::parsePositive(text.substr(0, dash), kMax);
    // Without a dash the first substr takes the whole text and b copies a: "5" gives 5 to 5, "3-7"
    // gives 3 to 7, and "7-3" is refused. The outputs are written only once both ends have passed.
    const auto b = dash == std::string::npos ? a : CommandLine::parsePositive(text.substr(dash + 1), kMax);
    if (!a || !b || *b < *a) return false;
    first = int(*a);
    last = int(*b);
    return true;
}

// A refused value leaves out as it was, and the false result tells the option handler to reject
// it.
bool setPositive(const std::string& text, unsigned max, unsigned& out) {
    const auto value = CommandLine::parsePositive(text, max);
    if (value) out = *value;
    return value.has_value();
}

} // namespace

const char* SimOptions::usage() {
    return "usage: gleamseeker-sim [--assets DIR] --levels A[-B] [--games N] [--seed S] [--jobs J] "
           "[--csv FILE]\n";
}

bool SimOptions::parse(const std::vector<std::string>& args, std::string& error) {
    namespace fs = std::filesystem;
    CommandLine line;
    line.flag("--help", help);
    line.option("--assets", "an existing directory", [&](const std::string& v) {
        // Stored before the check, so assetsDir holds the text even when the directory is refused;
        // the fields count only if parse returns true.
        assetsDir = v;
        return fs::is_directory(v);
    });
    line.option("--levels", "a level A or a range A-B of levels (1 <= A <= B)",
                [&](const std::string& v) { return parseLevels(v, firstLevel, lastLevel); });
    line.option("--games", "a positive integer",
                [&](const std::string& v) { return setPositive(v, std::numeric_limits<int>::max(), games); });
    line.option("--seed", "an unsigned 32-bit integer", [&](const std::string& v) {
        const auto value = CommandLine::parseUnsigned(v, std::numeric_limits<uint32_t>::max());
        if (value) seed = static_cast<uint32_t>(*value);
        return value.has_value();
    });
    line.option("--jobs", "a number of worker processes from 1 to 256",
                [&](const std::string& v) { return setPositive(v, kMaxJobs, jobs); });
    line.option("--csv", "a file path in an existing directory", [&](const std::string& v) {
        csvFile = v;
        return CommandLine::isFilePathInExistingDirectory(v);
    });
    if (!line.parse(args, error)) return false;
    // Accepted levels start at 1, so a first level of 0 means that no range was given. --help is
    // let through without one.
    if (!help && firstLevel == 0) {
        error = "--levels is required (try --help)";
        return false;
    }
    return true;
}
