/*
 * Renders the events of a MusicDesign into stereo and cuts out one loop. Each note is synthesized
 * once and added at its place in every pass, dry to left and right and also to a mono send, which
 * the reverb then spreads over both sides. Mastering applies one gain to the cut loop, so its two
 * ends still meet.
 */
#include "soundgen/MusicRenderer.h"

#include "soundgen/Loudness.h"
#include "soundgen/Reverb.h"
#include "soundgen/Voice.h"

#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {
// At 100 beats per minute a beat is 26460 frames.
double framesPerBeat(const MusicDesign& design) {
    return 60.0 / design.tempo * kSampleRate;
}
} // namespace

// Rounds once, after multiplying, so rounding errors do not add up from beat to beat.
size_t MusicRenderer::loopFrames(const MusicDesign& design) {
    return static_cast<size_t>(std::llround(design.bars * design.beatsPerBar * framesPerBeat(design)));
}

std::vector<Buffer> MusicRenderer::renderPasses(const MusicDesign& design, int passes) {
    size_t loop = loopFrames(design);
    size_t total = loop * static_cast<size_t>(passes);
    Buffer left(total, 0.0f), right(total, 0.0f), send(total, 0.0f);
    double beatFrames = framesPerBeat(design);
    double secondsPerBeat = 60.0 / design.tempo;
    for (const MusicEvent& e : design.events) {
        // The track and instrument numbers are plain indexes and must be in range for the design.
        const MusicTrack& track = design.tracks[e.track];
        Buffer note = Voice::render(design.instruments[e.instrument], midiToFrequency(e.key),
                                    e.gate * secondsPerBeat, e.velocity, e.seed);
        // A note no longer than the loop ends within the pass after its own, so a single earlier
        // pass supplies its whole tail.
        if (note.size() > loop)
            throw std::runtime_error(design.file + ": a note rings longer than the whole loop");
        // Constant-power pan keeps a track equally loud wherever it sits.
        double angle = (track.pan + 1.0) * kPi / 4.0;
        for (int pass = 0; pass < passes; ++pass) {
            size_t offset =
                static_cast<size_t>(pass) * loop + static_cast<size_t>(std::llround(e.start * beatFrames));
            // Pan -1 gives angle 0, all left; pan 0 gives 45 degrees, about 0.707 on both sides.
            // The squares of the two gains add up to 1.
            mixInto(left, note, offset, static_cast<float>(track.gain * std::cos(angle)));
            mixInto(right, note, offset, static_cast<float>(track.gain * std::sin(angle)));
            mixInto(send, note, offset, static_cast<float>(track.gain * track.send));
        }
    }
    // Runs over the passes in one go, so the tail of one carries into the next.
    Reverb(design.reverbRoom, design.reverbDamp).process(send, left, right);
    return {std::move(left), std::move(right)};
}

RenderedSound MusicRenderer::render(const MusicDesign& design) {
    size_t loop = loopFrames(design);
    std::vector<Buffer> passes = renderPasses(design, 2);
    RenderedSound sound;
    sound.file = design.file;
    for (Buffer& ch : passes)
        sound.channels.emplace_back(ch.begin() + static_cast<std::ptrdiff_t>(loop), ch.end());
    // Pointers are taken after both channels are in place, since growing the vector could move
    // them. Normalizing works in place, so the same view then reads the mastered samples.
    std::vector<const Buffer*> view = {&sound.channels[0], &sound.channels[1]};
    double measured = Loudness::integratedDb(view);
    sound.peakLimited = Loudness::normalize({&sound.channels[0], &sound.channels[1]}, measured, design.level);
    sound.loudnessDb = Loudness::integratedDb(view);
    sound.peak = Loudness::peak(view);
    return sound;
}

} // namespace soundgen
