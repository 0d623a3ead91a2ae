/*
 * Looks for the asset folder in a fixed list of places relative to the running executable, not the
 * current directory; the first that exists wins.
 */
#include "HostPaths.h"

#include <filesystem>

std::string HostPaths::findAssetsNearExecutable() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (const char* relative : {"assets", "../assets", "../../assets", "../share/gleamseeker/assets"}) {
        const fs::path candidate = exe.parent_path() / relative;
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return {};
}
