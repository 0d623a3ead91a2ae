#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// Every file is mastered to stay below this, so that encoder overshoot never clips on decoding.
constexpr double kPeakCeiling = 0.89;

using Buffer = std::vector<float>;

inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double gainToDb(double gain) {
    return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0;
}
inline size_t toFrames(double seconds) {
    return seconds > 0 ? static_cast<size_t>(std::llround(seconds * kSampleRate)) : 0;
}
inline double midiToFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
// Exponential rate (per second) of a decay that reaches -60 dB after `seconds`.
inline double decayRate(double seconds) {
    return seconds > 0 ? std::log(1000.0) / seconds : 0.0;
}

// FNV-1a: seeds and Ogg serial numbers come from names, so output depends on content only.
inline uint32_t hashString(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

inline uint32_t mixSeed(uint32_t a, uint32_t b) {
    uint32_t h = a ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h ? h : 1u;
}

// Adds `source` into `target` from frame `offset` on, dropping what falls past the end.
inline void mixInto(Buffer& target, const Buffer& source, size_t offset, float gain = 1.0f) {
    for (size_t i = 0; i < source.size() && offset + i < target.size(); ++i)
        target[offset + i] += source[i] * gain;
}

} // namespace soundgen
