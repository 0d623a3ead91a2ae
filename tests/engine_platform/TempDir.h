#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory under the system temp folder, removed with everything in it at scope exit.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gs-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern + "/";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/".
    const std::string& path() const { return _path; }

private:
    std::string _path;
};
