#pragma once

#include "soundgen/Content.h"
#include "soundgen/RenderedSound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// What one generated file came out as.
struct SoundReport {
    std::string file;
    double seconds = 0.0;
    int channels = 0;
    double loudnessDb = 0.0;
    double peakDb = 0.0;
    bool peakLimited = false;
    size_t bytes = 0;
};

// Renders and encodes every sound of the content; the file name's extension picks the format.
class SoundGenerator {
public:
    explicit SoundGenerator(Content content) : _content(std::move(content)) {}

    size_t size() const { return _content.effects.size() + _content.music.size(); }
    std::string fileName(size_t index) const;
    RenderedSound render(size_t index) const;
    // The encoded bytes of sound `index`, as written to disk.
    std::vector<uint8_t> encode(size_t index, SoundReport* report = nullptr) const;
    // Writes every file below `outDir` with up to `jobs` threads; throws on the first failure.
    std::vector<SoundReport> writeAll(const std::string& outDir, int jobs) const;

private:
    Content _content;
};

} // namespace soundgen
