/*
 * Draws a rectangle of one colour over a layer's content size. The colour given at creation is
 * split into the node's own colour and opacity, so tint and fading inherited from parents apply;
 * draw joins the displayed values again and passes them to drawSolid, which sends one untextured
 * quad.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return autoreleaseIf(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleaseIf(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    // Replaces only the design-area size set by Layer::init; the position still means the
    // lower-left corner, and scaling still turns on the centre of the new size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    drawSolid(renderer, nodeToWorld, getContentSize(), Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

void LayerColor::drawSolid(Renderer& renderer, const AffineTransform& nodeToWorld, const Size& size,
                           const Color4B& color) {
    // A fully transparent fill would change nothing, so no quad is sent.
    if (color.a == 0) return;
    const Vec2 local[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i].position = nodeToWorld.apply(local[i]);
        quad.corners[i].color = color;
    }
    renderer.drawQuad(quad, nullptr, BlendMode::Normal);
}

} // namespace engine
