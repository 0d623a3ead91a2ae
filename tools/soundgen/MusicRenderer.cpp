#include "soundgen/MusicRenderer.h"

#include "soundgen/Loudness.h"
#include "soundgen/Reverb.h"
#include "soundgen/Voice.h"

#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {
double framesPerBeat(const MusicSpec& spec) {
    return 60.0 / spec.tempo * kSampleRate;
}
} // namespace

size_t MusicRenderer::loopFrames(const MusicSpec& spec) {
    return static_cast<size_t>(std::llround(spec.bars * spec.beatsPerBar * framesPerBeat(spec)));
}

std::vector<Buffer> MusicRenderer::renderPasses(const MusicSpec& spec, int passes) {
    size_t loop = loopFrames(spec);
    size_t total = loop * static_cast<size_t>(passes);
    Buffer left(total, 0.0f), right(total, 0.0f), send(total, 0.0f);
    double beatFrames = framesPerBeat(spec);
    double secondsPerBeat = 60.0 / spec.tempo;
    for (const MusicEvent& e : spec.events) {
        const MusicTrack& track = spec.tracks[e.track];
        Buffer note = Voice::render(spec.instruments[e.instrument], midiToFrequency(e.key),
                                    e.gate * secondsPerBeat, e.velocity, e.seed);
        if (note.size() > loop)
            throw std::runtime_error(spec.file + ": a note rings longer than the whole loop");
        // Constant-power pan keeps a track equally loud wherever it sits.
        double angle = (track.pan + 1.0) * kPi / 4.0;
        for (int pass = 0; pass < passes; ++pass) {
            size_t offset =
                static_cast<size_t>(pass) * loop + static_cast<size_t>(std::llround(e.start * beatFrames));
            mixInto(left, note, offset, static_cast<float>(track.gain * std::cos(angle)));
            mixInto(right, note, offset, static_cast<float>(track.gain * std::sin(angle)));
            mixInto(send, note, offset, static_cast<float>(track.gain * track.send));
        }
    }
    Reverb(spec.reverbRoom, spec.reverbDamp).process(send, left, right);
    return {std::move(left), std::move(right)};
}

RenderedSound MusicRenderer::render(const MusicSpec& spec) {
    size_t loop = loopFrames(spec);
    std::vector<Buffer> passes = renderPasses(spec, 2);
    RenderedSound sound;
    sound.file = spec.file;
    for (Buffer& ch : passes)
        sound.channels.emplace_back(ch.begin() + static_cast<std::ptrdiff_t>(loop), ch.end());
    std::vector<const Buffer*> view = {&sound.channels[0], &sound.channels[1]};
    double measured = Loudness::integratedDb(view);
    sound.peakLimited = Loudness::normalize({&sound.channels[0], &sound.channels[1]}, measured, spec.level);
    sound.loudnessDb = Loudness::integratedDb(view);
    sound.peak = Loudness::peak(view);
    return sound;
}

} // namespace soundgen
