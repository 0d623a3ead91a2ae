#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct zip;

namespace engine {

// Read-only view of a zip archive held in memory. A malformed archive (garbage, truncated, bad
// checksums) is a logged error and a false result; nothing throws.
class ZipArchive {
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Takes the archive's bytes; closes any archive opened before.
    bool openFromMemory(std::vector<uint8_t> bytes);
    // Reads the whole file (through FileUtils) and opens it from memory.
    bool openFile(const std::string& path);
    void close();
    bool isOpen() const { return _archive != nullptr; }

    // Entry names as stored, first to last; folders end with "/".
    const std::vector<std::string>& getEntryNames() const { return _names; }
    // The entry's uncompressed bytes; false (out emptied) when it is missing or damaged, when it
    // inflates past the size its header declares, or past limit bytes. Inflating stops at once then.
    bool readEntry(const std::string& name, std::vector<uint8_t>& out, size_t limit = SIZE_MAX);
    // Whether the last readEntry failed for its size (past limit), not for damage.
    bool lastEntryWasTooLarge() const { return _tooLarge; }

private:
    std::vector<uint8_t> _bytes; // libzip reads from here while the archive is open
    zip* _archive = nullptr;
    std::vector<std::string> _names;
    bool _tooLarge = false;
};

} // namespace engine
