#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Asset lookup over an ordered list of search paths, plus the one writable directory where the
// game keeps its settings and downloaded files. Failures are logged and give "" / false / empty.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Search paths are tried in order; front puts dir before the others. A trailing "/" is added.
    void addSearchPath(const std::string& dir, bool front = false);
    void setSearchPaths(const std::vector<std::string>& dirs);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The first existing file named name under the search paths, or "" when there is none.
    // Absolute paths are returned unchanged. With no search paths the name is tried as it stands.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates path and every missing parent; true when the directory exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Removes path with everything below it.
    bool removeDirectory(const std::string& path) const;

    // Whole-file reads through the search paths; empty (and an error logged) when missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // Replaces the file at path (not searched) with size bytes of data.
    bool writeDataToFile(const void* data, size_t size, const std::string& path) const;

    // Ends with "/". Default: $XDG_DATA_HOME/gleamseeker/ or ~/.local/share/gleamseeker/; the
    // directory is created on first use.
    std::string getWritablePath();
    void setWritablePath(const std::string& dir);

private:
    FileUtils() = default;

    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

} // namespace engine
