#pragma once

#include <string>
#include <vector>

// A whole sound file decoded to float samples by the system's decoders (mpg123, vorbisfile), the
// same libraries a player would use.
struct DecodedSound {
    long rate = 0;
    int mpegLayer = 0;   // MP3 only
    int mpegVersion = 0; // MP3 only: 1 for MPEG-1
    std::vector<std::vector<float>> channels;

    size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
};

// Empty `error` on success.
DecodedSound decodeMp3(const std::string& path, std::string& error);
DecodedSound decodeOgg(const std::string& path, std::string& error);
