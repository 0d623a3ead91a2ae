#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/ui/CustomProperty.h"

#include <string>

namespace engine {

// The particle system of a layout file: the engine's own, with room for the file's custom text.
class LayoutParticle : public ParticleSystem, public CustomProperty {
public:
    // Null (and a logged error) when the particle file does not load.
    static LayoutParticle* create(const std::string& plistFile);

protected:
    LayoutParticle() = default;
};

} // namespace engine
