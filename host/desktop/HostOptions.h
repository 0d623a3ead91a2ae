#pragma once

#include "CommandLine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The desktop host's command line:
//   gleamseeker [--assets DIR] [--data-dir DIR] [--headless] [--frames N] [--seed S]
//               [--input FILE] [--screenshot FILE] [--trace] [--stats] [--level N] [--autoplay]
//               [--help] [--version]
// It is an automation interface: keep options and their meaning stable.
class HostOptions {
public:
    std::string assetsDir; // empty: look for "assets" near the executable
    std::string dataDir;   // empty: the default writable directory
    bool headless = false;
    std::optional<unsigned> frames;
    std::optional<uint32_t> seed;
    std::string inputFile;
    std::string screenshotFile;
    bool trace = false;
    bool stats = false;
    std::optional<unsigned> level;
    bool autoplay = false;
    bool help = false;
    bool version = false;

    // Fills the options from the arguments (without the program name). On a bad argument returns
    // false and sets error to one line naming it.
    bool parse(const std::vector<std::string>& args, std::string& error);

    // The synopsis and every option with its meaning, as --help prints them.
    std::string helpText();

private:
    // The options, each bound to the field it fills.
    CommandLine commandLine();
};
