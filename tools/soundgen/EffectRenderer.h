#pragma once

#include "soundgen/EffectSpec.h"
#include "soundgen/RenderedSound.h"

namespace soundgen {

// Mixes an effect's layers, adds its echo and room, and masters it to `targetDb` + its own level.
class EffectRenderer {
public:
    static RenderedSound render(const EffectSpec& spec, double targetDb);

private:
    static void addEcho(const EffectSpec& spec, Buffer& out);
    static void addReverb(const EffectSpec& spec, Buffer& out);
};

} // namespace soundgen
