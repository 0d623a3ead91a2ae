// Arbitrary bytes as a zip archive: every entry is read within a small limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/services/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    engine::ZipArchive archive;
    if (!archive.openFromMemory(std::vector<uint8_t>(data, data + size))) return 0;
    std::vector<uint8_t> bytes;
    for (const std::string& name : archive.getEntryNames())
        archive.readEntry(name, bytes, 1 << 20);
    return 0;
}
