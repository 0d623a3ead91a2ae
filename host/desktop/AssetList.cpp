/*
 * Compares an asset folder with the list file inside it, which names one path per line relative to
 * that folder. Blank lines and lines starting with # are skipped, and a list naming nothing
 * passes.
 */
#include "AssetList.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kRebuild = " (build the target \"assets\", or give --assets the generated tree)";

} // namespace

bool AssetList::check(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::ifstream list(fs::path(dir) / kFileName);
    if (!list) {
        error = "the asset folder \"" + dir + "\" is not a finished asset tree: it has no " + kFileName +
                kRebuild;
        return false;
    }
    int missing = 0;
    std::string first, line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::error_code ec;
        if (fs::is_regular_file(fs::path(dir) / line, ec)) continue;
        // Keeps the first missing name while the loop goes on counting, so the one-line error can
        // give both.
        if (missing++ == 0) first = line;
    }
    if (missing == 0) return true;
    error = "the asset tree \"" + dir + "\" is incomplete: " + std::to_string(missing) + " listed file" +
            (missing > 1 ? "s are" : " is") + " missing, the first \"" + first + "\"" + kRebuild;
    return false;
}
