#pragma once

// For the fuzz targets whose readers take a file name: a scratch folder in memory that is both
// the asset search path and the writable path, and a quiet log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace fuzz {

inline const std::string& scratch() {
    static const std::string dir = [] {
        std::string pattern = "/dev/shm/gs-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        engine::setLogSink([](const std::string&) {});
        engine::FileUtils::getInstance().setSearchPaths({pattern});
        engine::FileUtils::getInstance().setWritablePath(pattern);
        return pattern + "/";
    }();
    return dir;
}

inline void write(const std::string& name, const void* data, size_t size) {
    std::ofstream(scratch() + name, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}

inline void write(const std::string& name, const uint8_t* data, size_t size) {
    write(name, static_cast<const void*>(data), size);
}

} // namespace fuzz
