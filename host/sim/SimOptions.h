#pragma once

#include "CommandLine.h"
#include "PlayerKind.h"

#include <cstdint>
#include <string>
#include <vector>

// The simulator's command line:
//   gleamseeker-sim [--assets DIR] --levels A[-B] [--games N] [--seed S] [--jobs J] [--csv FILE]
//                   [--player LIST] [--report DIR] [--shard K/N] [--with-scene] [--help]
//                   [--version]
// Scripts read its output: keep options and their meaning stable.
class SimOptions {
public:
    static constexpr unsigned kDefaultGames = 100;
    static constexpr uint32_t kDefaultSeed = 1;
    // More workers than this only queue for the same cores.
    static constexpr unsigned kMaxJobs = 256;

    std::string assetsDir; // empty: look for "assets" near the executable
    int firstLevel = 0;    // 0 until --levels is given
    int lastLevel = 0;
    unsigned games = kDefaultGames;
    uint32_t seed = kDefaultSeed;
    unsigned jobs = 1;
    std::string csvFile;                                 // empty: no CSV
    std::vector<PlayerKind> players{PlayerKind::Greedy}; // weakest first
    std::string reportDir;                               // empty: no report folder
    // Plays the K-th (1..N) of N equal slices of the (level, game) pairs.
    unsigned shard = 1, shards = 1;
    // Plays the whole game scene headless (the HUD, the pictures) instead of the rules' view alone.
    bool withScene = false;
    bool help = false;
    bool version = false;

    // Fills the options from the arguments (without the program name). On a bad or missing
    // argument returns false and sets error to one line naming it.
    bool parse(const std::vector<std::string>& args, std::string& error);

    // The synopsis and every option with its meaning, as --help prints them.
    std::string helpText();

private:
    // The options, each bound to the field it fills.
    CommandLine commandLine();
};
