#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

class Texture2D;

enum class BlendMode { Normal, Additive };

// One corner of a quad: position in world (design) coordinates, texture coordinate, colour.
struct Vertex {
    Vec2 position;
    float u = 0.0f;
    float v = 0.0f;
    Color4B color;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex corners[4];
};

// What nodes draw through. The GL renderer batches consecutive quads that share texture,
// shader and blend mode into one draw call; the null renderer only counts.
class Renderer {
public:
    virtual ~Renderer() = default;

    // A textured quad, or a solid one when texture is null.
    virtual void drawQuad(const Quad& quad, const Texture2D* texture, BlendMode blend) = 0;
};

} // namespace engine
