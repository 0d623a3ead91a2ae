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

bool ZipArchive::readEntry(const std::string& name, std::vector<uint8_t>& out, size_t limit) {
    out.clear();
    _tooLarge = false;
    const zip_int64_t index = _archive ? zip_name_locate(_archive, name.c_str(), 0) : -1;
    zip_stat_t stat;
    if (index < 0 || zip_stat_index(_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        log("zip: no entry %s", name.c_str());
        return false;
    }
    if (stat.size > limit) {
        _tooLarge = true;
        log("zip: entry %s declares %llu bytes, more than the %zu allowed", name.c_str(),
            static_cast<unsigned long long>(stat.size), limit);
        return false;
    }
    zip_file_t* file = zip_fopen_index(_archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        log("zip: cannot open entry %s: %s", name.c_str(), zip_strerror(_archive));
        return false;
    }
    // Read until the end rather than trusting the stored size: libzip checks the CRC only when it
    // reaches the end. But never past the declared size: a forged header must not decide how much
    // memory we take, so a byte more than declared ends the read.
    const size_t declared = size_t(stat.size);
    uint8_t chunk[64 * 1024];
    zip_int64_t read = 0;
    while ((read = zip_fread(file, chunk, sizeof chunk)) > 0 && out.size() + size_t(read) <= declared)
        out.insert(out.end(), chunk, chunk + read);
    const bool ok = read == 0 && out.size() == declared;
    if (!ok) {
        log("zip: damaged entry %s: %s", name.c_str(),
            read < 0 ? zip_file_strerror(file) : "its data does not match its declared size");
        out.clear();
        out.shrink_to_fit();
    }
    zip_fclose(file);
    return ok;
}

} // namespace engine
