/*
 * Declares the desktop host's options and binds each one to a field of the object. parse() and
 * helpText() both build the table afresh through commandLine(), so a table lives for one call
 * while the results stay in the fields. The callbacks store through this, so a table must not
 * outlive the object. Each check looks at one value; nothing here compares options with each
 * other.
 */
#include "HostOptions.h"

#include "CommandLine.h"

#include <filesystem>
#include <limits>

namespace {

bool positiveInteger(const std::string& text, std::optional<unsigned>& out) {
    // A refused text also empties out, so an earlier number does not survive a bad one.
    out = CommandLine::parsePositive(text);
    return out.has_value();
}

} // namespace

// The README's option table says the same, word for word (a test holds them together).
CommandLine HostOptions::commandLine() {
    namespace fs = std::filesystem;
    CommandLine line;
    line.option("--assets", "DIR", "an existing directory",
                "the generated asset tree (default: assets beside the binary or one or two folders up, "
                "or share/gleamseeker/assets beside the bin folder of an installed game). It must hold the "
                "asset-list.txt the asset build writes and every file it lists, or the game stops with one "
                "line and exit 2",
                [&](const std::string& v) {
                    // Stored before the check, so a refused folder is still in the field when
                    // parse() returns false.
                    assetsDir = v;
                    return fs::is_directory(v);
                });
    line.option("--data-dir", "DIR", "a directory path",
                "where progress (\"settings.db\") is kept, created if missing (default "
                "$XDG_DATA_HOME/gleamseeker)",
                [&](const std::string& v) {
                    dataDir = v;
                    // A path that does not exist yet passes; an empty one, or one naming a regular
                    // file, is refused.
                    return !v.empty() && !fs::is_regular_file(v);
                });
    line.flag(
        "--headless", headless,
        "no window and no audio device; with --screenshot or --stats frames are still drawn, offscreen");
    // Without this option frames stays empty and HostSession::done() applies no limit. 0 is
    // refused, so a set value is 1 or more.
    line.option("--frames", "N", "a positive integer",
                "run exactly N frames of 1/60 s as fast as they go, then exit 0",
                [&](const std::string& v) { return positiveInteger(v, frames); });
    line.option("--seed", "S", "an unsigned 32-bit integer",
                "fix every random choice, so a run repeats exactly", [&](const std::string& v) {
                    // The upper bound is 4294967295, so the cast below loses nothing. 0 is a valid
                    // seed and differs from no seed, because the field is optional.
                    auto value = CommandLine::parseUnsigned(v, std::numeric_limits<uint32_t>::max());
                    if (value) seed = static_cast<uint32_t>(*value);
                    return value.has_value();
                });
    line.option("--input", "FILE", "a readable file",
                "scripted input: lines FRAME tap X Y, FRAME drag X1 Y1 X2 Y2 [STEPS], FRAME key back, "
                "FRAME key 0..FRAME key 9 (a digit key) in design coordinates (720 x 1280, y up); # starts "
                "a comment",
                [&](const std::string& v) {
                    inputFile = v;
                    std::error_code ec;
                    // Tests existence and file type, not permission to read, which shows when
                    // InputScript::load() opens the file. Folders and pipes are refused.
                    return fs::is_regular_file(v, ec);
                });
    line.option("--screenshot", "FILE", "a file path in an existing directory",
                "write the last frame as a PNG of the window's size", [&](const std::string& v) {
                    screenshotFile = v;
                    return CommandLine::isFilePathInExistingDirectory(v);
                });
    line.flag("--trace", trace,
              "print frame N scene NAME and frame N dialog NAME shown/closed lines, and the play of a level: "
              "frame N level L started, frame N move M r,c r,c (moves so far, the two cells swapped), "
              "frame N level L won score S stars K moves-left M, frame N level L failed score S");
    line.flag("--stats", stats,
              "print frame times (median, 95th percentile, and the worst update with its frame number), draw "
              "calls per frame and the game's texture memory at exit");
    line.option("--level", "N", "a positive integer",
                "start straight in level N, as the map would open it; a level that does not exist or does "
                "not load is one line and exit 2",
                [&](const std::string& v) { return positiveInteger(v, level); });
    line.flag("--autoplay", autoplay,
              "the built-in player plays: it makes the moves through the same drag path as a finger and "
              "answers the level dialogs (play, no continue when the moves run out, next level after a "
              "win, the same level again after a loss); with --level N it plays level N and on");
    // This flag and the next set a field and do not stop the walk, so a bad argument after --help
    // still makes parse() fail.
    line.flag("--help", help, "print this table and exit 0");
    line.flag("--version", version, "print the name and version of the game and exit 0");
    return line;
}

bool HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    return commandLine().parse(args, error);
}

std::string HostOptions::helpText() {
    return commandLine().help("gleamseeker");
}
