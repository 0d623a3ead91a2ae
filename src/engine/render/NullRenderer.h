#pragma once

#include "engine/render/BatchRenderer.h"

namespace engine {

// Draws nothing; counts draw calls and quads exactly as the GL renderer would batch them, for
// headless runs and tests.
class NullRenderer : public BatchRenderer {
protected:
    void submit(const std::vector<Vertex>&, const Texture2D*) override {}
    void applyClip(const std::vector<ClipLevel>&, bool) override {}
};

} // namespace engine
