/*
 * Turns a sound's index into an encoded file, with effects numbered first and music after them.
 * Encoding renders the sound, then lets the extension of its file name choose the codec. Writing
 * everything spreads that work over threads that draw numbers from a shared atomic counter. The
 * threads also share a slot for the first failure, which is rethrown only after they have all been
 * joined.
 */
#include "soundgen/SoundGenerator.h"

#include "soundgen/EffectRenderer.h"
#include "soundgen/Mp3Encoder.h"
#include "soundgen/MusicRenderer.h"
#include "soundgen/OggEncoder.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace soundgen {

namespace {

// Effects ship as MP3; an effect given an .ogg name gets this quality.
constexpr double kEffectVorbisQuality = 0.4;

// The size test comes first because the subtraction is unsigned and would wrap for a name shorter
// than the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Written beside the target and renamed, so an interrupted build never leaves half a file.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner braces close the stream before the rename, so the file is not still open when
        // it moves.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}

} // namespace

// The index must be below size(). With 10 effects, index 12 is music[2].
std::string SoundGenerator::fileName(size_t index) const {
    size_t effects = _content.effects.size();
    return index < effects ? _content.effects[index].file : _content.music[index - effects].file;
}

RenderedSound SoundGenerator::render(size_t index) const {
    size_t effects = _content.effects.size();
    if (index < effects) return EffectRenderer::render(_content.effects[index], _content.effectTarget);
    return MusicRenderer::render(_content.music[index - effects]);
}

std::vector<uint8_t> SoundGenerator::encode(size_t index, SoundReport* report) const {
    RenderedSound sound = render(index);
    std::vector<uint8_t> bytes;
    if (endsWith(sound.file, ".mp3")) {
        bytes = Mp3Encoder::encode(sound.channels, _content.mp3Quality);
    } else if (endsWith(sound.file, ".ogg")) {
        size_t effects = _content.effects.size();
        double quality = index < effects ? kEffectVorbisQuality : _content.music[index - effects].quality;
        bytes = OggEncoder::encode(sound.channels, quality, hashString(sound.file));
    } else {
        throw std::runtime_error(sound.file + ": the name must end in .mp3 or .ogg");
    }
    if (report)
        *report = {sound.file,       sound.seconds(),      static_cast<int>(sound.channels.size()),
                   sound.loudnessDb, gainToDb(sound.peak), sound.peakLimited,
                   bytes.size()};
    return bytes;
}

std::vector<SoundReport> SoundGenerator::writeAll(const std::string& outDir, int jobs) const {
    // Sized up front, so each thread fills its own element without a lock or a reallocation.
    std::vector<SoundReport> reports(size());
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    // Music first: the two long tracks take most of the time, so start them before the effects.
    auto order = [&](size_t k) { return (k + _content.effects.size()) % size(); };
    auto worker = [&] {
        // The atomic increment gives each k to a single thread. With 10 effects and 2 tracks, k =
        // 0 and 1 become sounds 10 and 11, and k = 2 wraps to sound 0.
        for (size_t k; (k = next++) < size();) {
            try {
                size_t i = order(k);
                std::vector<uint8_t> bytes = encode(i, &reports[i]);
                writeFile(std::filesystem::path(outDir) / fileName(i), bytes);
            } catch (...) {
                // A failure does not end the loop: the remaining sounds are still tried, and later
                // errors are dropped.
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works too: 4 jobs start 3 threads, and 0 or fewer
    // start none.
    for (int t = 1; t < std::max(jobs, 1); ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads)
        t.join();
    if (failure) std::rethrow_exception(failure);
    return reports;
}

} // namespace soundgen
