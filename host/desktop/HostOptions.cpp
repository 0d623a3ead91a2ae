/*
 * Binds the command-line options to the fields of HostOptions and leaves the walk over the
 * arguments to CommandLine. The callbacks capture this object by reference, which works because
 * the table lives no longer than the parse() call.
 */
#include "HostOptions.h"

#include "CommandLine.h"

#include <filesystem>
#include <limits>

namespace {

// Assigns out even on refusal: "30" stores 30, while "0" leaves it empty and returns false.
bool positiveInteger(const std::string& text, std::optional<unsigned>& out) {
    out = CommandLine::parsePositive(text);
    return out.has_value();
}

} // namespace

const char* HostOptions::usage() {
    return "usage: gleamseeker [--assets DIR] [--data-dir DIR] [--headless] [--frames N] [--seed S]\n"
           "                   [--input FILE] [--screenshot FILE] [--trace] [--stats] [--level N]\n"
           "                   [--autoplay]\n";
}

bool HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    namespace fs = std::filesystem;
    CommandLine line;
    line.flag("--headless", headless);
    line.flag("--trace", trace);
    line.flag("--stats", stats);
    // A flag like the others: the walk goes on, so a bad argument after --help still makes parse()
    // fail.
    line.flag("--help", help);
    line.flag("--autoplay", autoplay);
    line.option("--assets", "an existing directory", [&](const std::string& v) {
        // Stored before the check, so a refused value stays in the field; use the options only
        // after parse() has returned true.
        assetsDir = v;
        return fs::is_directory(v);
    });
    line.option("--data-dir", "a directory path", [&](const std::string& v) {
        dataDir = v;
        // A directory that does not exist yet passes, because HostSession::configureDataDir()
        // creates it later.
        return !v.empty() && !fs::is_regular_file(v);
    });
    line.option("--frames", "a positive integer",
                [&](const std::string& v) { return positiveInteger(v, frames); });
    line.option("--seed", "an unsigned 32-bit integer", [&](const std::string& v) {
        // Zero is a valid seed, hence parseUnsigned() and not positiveInteger(); 4294967296 is one
        // past the limit and is refused.
        auto value = CommandLine::parseUnsigned(v, std::numeric_limits<uint32_t>::max());
        if (value) seed = static_cast<uint32_t>(*value);
        return value.has_value();
    });
    line.option("--input", "a readable file", [&](const std::string& v) {
        inputFile = v;
        std::error_code ec;
        return fs::is_regular_file(v, ec);
    });
    line.option("--screenshot", "a file path in an existing directory", [&](const std::string& v) {
        screenshotFile = v;
        return CommandLine::isFilePathInExistingDirectory(v);
    });
    line.option("--level", "a positive integer",
                [&](const std::string& v) { return positiveInteger(v, level); });
    return line.parse(args, error);
}
