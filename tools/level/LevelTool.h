#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The commands of gleamseeker-level: to-tiled, from-tiled and check. Each returns the exit code:
// 0 done, 1 the level or map has faults (one line each on err), 2 bad arguments or unreadable files.
class LevelTool {
public:
    LevelTool(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    int run(const std::vector<std::string>& args);

    static std::string usage();
    // The tileset folder nearest the running executable (the build tree's "tiled", or the installed
    // share/gleamseeker/tiled); empty when there is none.
    static std::string findTilesetDir();

private:
    int toTiled(const std::string& levelPath, const std::string& mapPath, std::string tilesetDir);
    int fromTiled(const std::string& mapPath, const std::string& levelPath);
    int check(const std::string& path);
    int faults(const std::vector<std::string>& lines);
    int fail(const std::string& line);
    bool readFile(const std::string& path, std::string& text);
    bool writeFile(const std::string& path, const std::string& text);

    std::FILE* out_;
    std::FILE* err_;
};
