/*
 * Creates a particle system from a plist file, handing the load result to autoreleaseIf.
 */
#include "engine/layout/LayoutParticle.h"

namespace engine {

LayoutParticle* LayoutParticle::create(const std::string& plistFile) {
    auto* particles = new LayoutParticle();
    return autoreleaseIf(particles, particles->initWithFile(plistFile));
}

} // namespace engine
