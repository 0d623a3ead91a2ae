/*
 * Turns asset names into paths by trying each search path in order, and reads, writes and removes
 * files and directories. Reads and existence checks go through fullPathForFilename; writing,
 * creating and removing take the path as given. File system calls report through error codes,
 * which become a log line and an empty or false result. The writable directory is chosen when
 * first asked for, unless setWritablePath has run before.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string defaultWritablePath() {
    // Only absolute values count; a relative one would make the directory depend on where the
    // program was started, so the next choice is tried.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "gleamseeker/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withSlash(home) + ".local/share/gleamseeker/";
    return withSlash(fs::temp_directory_path().string()) + "gleamseeker/";
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    // Kept absolute: a full path handed back to a lookup must pass through, not be searched again.
    std::error_code ec;
    // An empty dir stays empty, so names are then tried relative to the current directory.
    // Otherwise "/a/b/../c" is kept as "/a/c/", and the final slash lets lookups simply append the
    // name.
    std::string path = withSlash(dir.empty() ? dir : fs::absolute(dir, ec).lexically_normal().string());
    if (front)
        _searchPaths.insert(_searchPaths.begin(), path);
    else
        _searchPaths.push_back(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    _searchPaths.clear();
    for (const std::string& dir : dirs)
        addSearchPath(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return name; // absolute paths pass through unchanged
    std::error_code ec;
    if (_searchPaths.empty()) return fs::exists(name, ec) ? name : "";
    // The first match wins and may be a directory, so callers that need a file check the kind
    // themselves.
    for (const std::string& dir : _searchPaths)
        if (fs::exists(dir + name, ec)) return dir + name;
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    std::error_code ec;
    return !full.empty() && fs::is_directory(full, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the outcome, because create_directories also returns false when the directory was
    // already there.
    if (fs::is_directory(path, ec)) return true;
    log("FileUtils: cannot create directory %s", path.c_str());
    return false;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::remove(path, ec)) return true;
    log("FileUtils: cannot remove file %s", path.c_str());
    return false;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    // The directory check keeps a plain file from being deleted here, since remove_all would take
    // one too. It returns the largest uintmax_t value on failure.
    if (fs::is_directory(path, ec) && fs::remove_all(path, ec) != static_cast<std::uintmax_t>(-1) && !ec)
        return true;
    log("FileUtils: cannot remove directory %s", path.c_str());
    return false;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

// An empty file also gives an empty vector, but without a log line, so the result alone does not
// tell it from a failure.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        log("FileUtils: file not found: %s", name.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot read %s", path.c_str());
        return {};
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path) const {
    // Written beside the target and renamed over it, so a crash never leaves a half-written file.
    std::string temp = path + ".tmp";
    {
        // The stream has its own block so that the file is closed before the rename. The directory
        // of path must already exist.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        // A failed open or write leaves the stream in a failed state, so this one check covers
        // both as well as the flush.
        if (!out.flush()) {
            log("FileUtils: cannot write %s", path.c_str());
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (!ec) return true;
    log("FileUtils: cannot write %s (%s)", path.c_str(), ec.message().c_str());
    // Reuses ec, so the rename error has to be logged before this call overwrites it.
    fs::remove(temp, ec);
    return false;
}

std::string FileUtils::getWritablePath() {
    // An empty path means none has been chosen; calling setWritablePath earlier keeps the default
    // directory from being created.
    if (_writablePath.empty()) setWritablePath(defaultWritablePath());
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& dir) {
    _writablePath = withSlash(dir);
    // Quietly: a folder that cannot be made is said by whoever first needs to write there (the
    // settings store, in its one line), not once more here.
    std::error_code ec;
    fs::create_directories(_writablePath, ec);
}

} // namespace engine
