/*
 * Turns an EffectDesign into one mastered mono sound. Notes are rendered and summed into a dry
 * buffer of fixed length, echo and then reverb are added in place, the end is faded, and the
 * result is scaled to its loudness. The order matters: the echoes pass through the room too, and
 * measuring comes after the steps that change the level. A separate path renders layers alone to
 * compare them with the dry mix.
 */
#include "soundgen/EffectRenderer.h"

#include "soundgen/Loudness.h"
#include "soundgen/Reverb.h"
#include "soundgen/Voice.h"

#include <algorithm>

namespace soundgen {

// Seeds come from the file name, layer index and note index, so a layer rendered alone gets the
// same noise as it has in the full mix. A negative `only` keeps all layers.
Buffer EffectRenderer::mixLayers(const EffectDesign& design, int only) {
    Buffer out(toFrames(design.length), 0.0f);
    uint32_t fileSeed = hashString(design.file);
    for (size_t l = 0; l < design.layers.size(); ++l) {
        if (only >= 0 && static_cast<size_t>(only) != l) continue;
        const EffectLayer& layer = design.layers[l];
        for (size_t n = 0; n < layer.notes.size(); ++n) {
            const TimedNote& note = layer.notes[n];
            uint32_t seed = mixSeed(fileSeed, static_cast<uint32_t>(l * 4096 + n));
            mixInto(out, Voice::render(layer.voice, note.frequency, note.gate, note.velocity, seed),
                    toFrames(note.start));
        }
    }
    return out;
}

// Takes the loudest window of each layer and of the mix, which may lie at different moments. A
// layer at -26 dB in a mix at -20 dB reports -6.
std::vector<double> EffectRenderer::layerLevelsDb(const EffectDesign& design) {
    Buffer all = mixLayers(design, -1);
    double total = Loudness::shortTermDb({&all});
    std::vector<double> levels;
    for (size_t l = 0; l < design.layers.size(); ++l) {
        Buffer alone = mixLayers(design, static_cast<int>(l));
        levels.push_back(Loudness::shortTermDb({&alone}) - total);
    }
    return levels;
}

RenderedSound EffectRenderer::render(const EffectDesign& design, double targetDb) {
    Buffer out = mixLayers(design, -1);
    addEcho(design, out);
    addReverb(design, out);
    // The file's end may cut a tail: fade the last 10 ms so it ends on silence, not a click.
    size_t fade = std::min(out.size(), toFrames(0.01));
    // Runs backwards from the last sample, which is multiplied by 0; 10 ms is 441 samples.
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);

    RenderedSound sound;
    sound.file = design.file;
    double measured = Loudness::shortTermDb({&out});
    sound.peakLimited = Loudness::normalize({&out}, measured, targetDb + design.level);
    // Measured again because the peak ceiling may have stopped the gain short of the target.
    sound.loudnessDb = Loudness::shortTermDb({&out});
    sound.peak = Loudness::peak({&out});
    sound.channels.push_back(std::move(out));
    return sound;
}

// The echo line is built apart so that it reads unmixed input. With feedback 0.5 the repeats come
// at 1, 0.5 and 0.25 times echoMix. A delay of 0 must return early, since echo[i] would feed on
// itself.
void EffectRenderer::addEcho(const EffectDesign& design, Buffer& out) {
    size_t delay = toFrames(design.echoDelay);
    if (design.echoMix <= 0.0 || delay == 0) return;
    Buffer echo(out.size(), 0.0f);
    for (size_t i = delay; i < out.size(); ++i)
        echo[i] = out[i - delay] + static_cast<float>(design.echoFeedback) * echo[i - delay];
    for (size_t i = 0; i < out.size(); ++i)
        out[i] += static_cast<float>(design.echoMix) * echo[i];
}

// The reverb adds into its outputs, so they start at zero; half of left plus right folds the tail
// back to mono.
void EffectRenderer::addReverb(const EffectDesign& design, Buffer& out) {
    if (design.reverbMix <= 0.0) return;
    Buffer left(out.size(), 0.0f), right(out.size(), 0.0f);
    Reverb(design.reverbRoom, design.reverbDamp).process(out, left, right);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] += static_cast<float>(design.reverbMix * 0.5) * (left[i] + right[i]);
}

} // namespace soundgen
