#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; its alpha is the node's opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    // A layer of the given size instead of the design area.
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Fills the rectangle (0, 0, size) of a node's space with a solid colour.
    static void drawSolid(Renderer& renderer, const AffineTransform& nodeToWorld, const Size& size,
                          const Color4B& color);

protected:
    LayerColor() = default;
};

} // namespace engine
