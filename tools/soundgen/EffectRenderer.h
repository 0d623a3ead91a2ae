#pragma once

#include "soundgen/EffectDesign.h"
#include "soundgen/RenderedSound.h"

#include <vector>

namespace soundgen {

// Mixes an effect's layers, adds its echo and room, and masters it to `targetDb` + its own level.
class EffectRenderer {
public:
    static RenderedSound render(const EffectDesign& design, double targetDb);
    // Each layer's loudness alone against the layers together (dry), in dB: a layer far below
    // 0 is not heard.
    static std::vector<double> layerLevelsDb(const EffectDesign& design);

private:
    // The dry mix of every layer, or of layer `only` alone.
    static Buffer mixLayers(const EffectDesign& design, int only);
    static void addEcho(const EffectDesign& design, Buffer& out);
    static void addReverb(const EffectDesign& design, Buffer& out);
};

} // namespace soundgen
