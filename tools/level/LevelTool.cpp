/*
 * Runs the command line of the level tool: converts a level file to a Tiled map, converts a map
 * back, or checks either kind. run() picks the command by argument count and first word, and its
 * result is the exit code. Each command reads its whole input into memory, and the converters
 * write their output only after the conversion has succeeded. Exit code 0 means success, 1 means
 * faults in the level or map, and 2 means bad usage or a file or tileset that could not be used.
 */
#include "LevelTool.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TiledMapReader.h"
#include "TiledMapWriter.h"
#include "Version.h"
#include "level/LevelChecker.h"
#include "level/LevelInfo.h"

namespace {

namespace fs = std::filesystem;

// Level files and maps are a few tens of kilobytes; a bigger file is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr const char* kTilesetOption = "--tileset";

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::string LevelTool::usage() {
    return "usage: gleamseeker-level to-tiled LEVEL OUT.tmj [--tileset DIR]\n"
           "       gleamseeker-level from-tiled IN.tmj OUT\n"
           "       gleamseeker-level check FILE (a level file, or a .tmj map)\n"
           "       gleamseeker-level --help | --version\n";
}

std::string LevelTool::findTilesetDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const char* relative : {"tiled", "../tiled", "../../tiled", "../share/gleamseeker/tiled"}) {
        const fs::path candidate = exe.parent_path() / relative;
        if (fs::is_regular_file(candidate / "gleamseeker.tsj", ec))
            return fs::weakly_canonical(candidate, ec).string();
    }
    return {};
}

int LevelTool::run(const std::vector<std::string>& args) {
    const size_t n = args.size();
    // The comma operator prints first and then makes 0 the returned exit code.
    if (n == 1 && args[0] == "--help") return std::fputs(usage().c_str(), out_), 0;
    if (n == 1 && args[0] == "--version")
        return std::fprintf(out_, "%s\n", Version::line("gleamseeker-level").c_str()), 0;
    if (n == 3 && args[0] == "to-tiled") return toTiled(args[1], args[2], findTilesetDir());
    // The option is recognised only after both file names; in another position the call ends in
    // the usage text. A directory given here skips the search.
    if (n == 5 && args[0] == "to-tiled" && args[3] == kTilesetOption)
        return toTiled(args[1], args[2], args[4]);
    if (n == 3 && args[0] == "from-tiled") return fromTiled(args[1], args[2]);
    if (n == 2 && args[0] == "check") return check(args[1]);
    std::fputs(usage().c_str(), err_);
    return 2;
}

// For trouble with the run itself: goes to err_ and gives exit code 2, unlike faults(), which
// reports on the content.
int LevelTool::fail(const std::string& line) {
    std::fprintf(err_, "gleamseeker-level: %s\n", line.c_str());
    return 2;
}

// Prints to out_, since the list of faults is the result the user asked for. An empty list prints
// nothing and gives 0.
int LevelTool::faults(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        std::fprintf(out_, "%s\n", line.c_str());
    return lines.empty() ? 0 : 1;
}

bool LevelTool::readFile(const std::string& path, std::string& text) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    // The size is tested before the content is read, so an oversized file is not loaded into
    // memory.
    if (ec || !in || size > kMaxFileBytes) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool LevelTool::writeFile(const std::string& path, const std::string& text) {
    // Written beside and renamed over, so a failed write never leaves half a file.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename. The explicit flush brings out write
        // errors, such as a full disk, while the old file is still untouched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

int LevelTool::toTiled(const std::string& levelPath, const std::string& mapPath, std::string tilesetDir) {
    std::string text;
    if (!readFile(levelPath, text)) return fail("cannot read \"" + levelPath + "\"");
    if (tilesetDir.empty()) return fail("no tileset found near the program; use --tileset DIR");
    LevelInfo info;
    std::string error;
    if (!info.initWithString(text, error)) return faults({levelPath + ": " + error});
    std::error_code ec;
    const fs::path mapDir = fs::absolute(mapPath, ec).parent_path();
    // The map refers to its tileset relative to its own folder, so both can be moved together. For
    // a map in /a/maps and a tileset in /a/tiled this is "../tiled", with forward slashes.
    const std::string relative = fs::relative(fs::absolute(tilesetDir, ec), mapDir, ec).generic_string();
    std::string map;
    std::vector<std::string> errors;
    if (!TiledMapWriter::write(info, relative, map, errors)) return faults(errors);
    if (!writeFile(mapPath, map)) return fail("cannot write \"" + mapPath + "\"");
    return 0;
}

int LevelTool::fromTiled(const std::string& mapPath, const std::string& levelPath) {
    std::string map;
    if (!readFile(mapPath, map)) return fail("cannot read \"" + mapPath + "\"");
    std::string level;
    std::vector<std::string> errors;
    std::error_code ec;
    // The reader is given the map's folder as an absolute path, the same folder that toTiled()
    // makes the tileset path relative to.
    if (!TiledMapReader::read(map, fs::absolute(mapPath, ec).parent_path().string(), level, errors))
        return faults(errors);
    if (!writeFile(levelPath, level)) return fail("cannot write \"" + levelPath + "\"");
    return 0;
}

int LevelTool::check(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return fail("cannot read \"" + path + "\"");
    // A map is first converted to level text in memory, so both kinds of file pass through the
    // same checker. If the conversion fails, its errors are the result and the checker does not
    // run.
    if (endsWith(path, ".tmj")) {
        std::vector<std::string> errors;
        std::string level;
        std::error_code ec;
        if (!TiledMapReader::read(text, fs::absolute(path, ec).parent_path().string(), level, errors))
            return faults(errors);
        text = level;
    }
    return faults(LevelChecker::checkText(text));
}
