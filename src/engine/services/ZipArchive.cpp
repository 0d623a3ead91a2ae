#include "engine/services/ZipArchive.h"

#include <zip.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

ZipArchive::~ZipArchive() {
    close();
}

void ZipArchive::close() {
    if (_archive) zip_discard(_archive);
    _archive = nullptr;
    _names.clear();
    _bytes.clear();
}

bool ZipArchive::openFromMemory(std::vector<uint8_t> bytes) {
    close();
    if (bytes.empty()) {
        log("zip: cannot open an empty buffer");
        return false;
    }
    _bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &error);
    // CHECKCONS makes libzip compare the central directory with the local headers, which catches
    // truncated and spliced archives up front instead of at the first read.
    _archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!_archive) {
        log("zip: not a readable archive: %s", zip_error_strerror(&error));
        zip_source_free(source);
        zip_error_fini(&error);
        _bytes.clear();
        return false;
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
        _names.emplace_back(name ? name : "");
    }
    return true;
}

bool ZipArchive::openFile(const std::string& path) {
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    if (bytes.empty()) {
        close();
        log("zip: cannot read archive %s", path.c_str());
        return false;
    }
    return openFromMemory(std::move(bytes));
}

bool ZipArchive::readEntry(const std::string& name, std::vector<uint8_t>& out) {
    out.clear();
    const zip_int64_t index = _archive ? zip_name_locate(_archive, name.c_str(), 0) : -1;
    zip_stat_t stat;
    if (index < 0 || zip_stat_index(_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        log("zip: no entry %s", name.c_str());
        return false;
    }
    zip_file_t* file = zip_fopen_index(_archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        log("zip: cannot open entry %s: %s", name.c_str(), zip_strerror(_archive));
        return false;
    }
    // Read until the end rather than trusting the stored size: libzip checks the CRC only when it
    // reaches the end, and a forged size must not decide how much memory we take.
    uint8_t chunk[64 * 1024];
    zip_int64_t read = 0;
    while ((read = zip_fread(file, chunk, sizeof chunk)) > 0)
        out.insert(out.end(), chunk, chunk + read);
    const bool ok = read == 0 && out.size() == stat.size;
    if (!ok) {
        log("zip: damaged entry %s: %s", name.c_str(), read < 0 ? zip_file_strerror(file) : "size mismatch");
        out.clear();
    }
    zip_fclose(file);
    return ok;
}

} // namespace engine
