#pragma once

#include "soundgen/VoiceDesign.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// One note of a music track, in beats from the start of the loop.
struct MusicEvent {
    double start = 0.0;
    double gate = 1.0;
    double key = 60.0; // MIDI key number
    double velocity = 1.0;
    size_t instrument = 0;
    size_t track = 0;
    uint32_t seed = 1;
};

struct MusicTrack {
    std::string name;
    double gain = 1.0;
    double pan = 0.0;  // -1 left .. 1 right
    double send = 0.2; // share sent to the reverb
};

// A looping stereo music track, already expanded from its sections into events.
struct MusicDesign {
    std::string file;
    double tempo = 100.0; // beats per minute
    int beatsPerBar = 4;
    int bars = 0;
    double quality = 0.3; // Ogg Vorbis quality, -0.1..1
    double level = -20.0; // loudness target, dB
    double reverbRoom = 0.6;
    double reverbDamp = 0.5;
    std::vector<VoiceDesign> instruments;
    std::vector<MusicTrack> tracks;
    std::vector<MusicEvent> events;
};

} // namespace soundgen
