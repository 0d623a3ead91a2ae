#pragma once

#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

// Builds real zip archives with libzip for the promotion tests.
struct TestArchive {
    struct Entry {
        std::string name; // a folder when it ends with "/"
        std::string content;
        bool compressed = false;
    };

    // The archive's bytes, entries in order, file contents stored uncompressed unless compressed
    // is set, so tests can find and damage them. scratch is a file path the archive may be built at.
    static std::vector<uint8_t> make(const std::vector<Entry>& entries, const std::string& scratch) {
        int error = 0;
        zip_t* archive = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const Entry& entry : entries) {
            if (entry.name.back() == '/') {
                zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_RAW);
                continue;
            }
            zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
            const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
            zip_set_file_compression(archive, zip_uint64_t(index),
                                     entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        }
        zip_close(archive);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        std::vector<uint8_t> bytes = files.getDataFromFile(scratch);
        files.removeFile(scratch);
        return bytes;
    }

    // A large, varied content, so a torn or mixed-up write shows.
    static std::string content(const std::string& seed, int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += seed + " line " + std::to_string(i) + "\n";
        return text;
    }
};
