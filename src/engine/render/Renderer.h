#pragma once

#include "engine/base/Color.h"
#include "engine/base/TiltedCamera.h"
#include "engine/base/Vec2.h"

namespace engine {

class Texture2D;

enum class BlendMode { Normal, Additive };

// One corner of a quad: position in world (design) coordinates, texture coordinate (v = 0 is the
// top row of the image), colour. Colours are straight (not premultiplied): the renderer
// premultiplies them, and textures are premultiplied when they are loaded.
struct Vertex {
    Vec2 position;
    float u = 0.0f;
    float v = 0.0f;
    Color4B color;
    // The depth a perspective camera gave the corner (1 when drawn flat): textures then follow
    // the tilted plane instead of bending along the quad's diagonal.
    float w = 1.0f;
    // 1 for a quad drawn additively. The renderer sets it from the quad's blend mode: with
    // premultiplied colours one blend function draws both kinds, so they share batches.
    float additive = 0.0f;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex corners[4];
};

// What one frame cost the renderer. A draw call is one submission to the GPU (or, for the null
// renderer, one batch it would have submitted).
struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    // Wall time from beginFrame() to endFrame(): drawing the scene, CPU side.
    double drawMilliseconds = 0.0;
};

// What nodes draw through. The GL renderer batches consecutive quads that share a texture into
// one draw call, whatever their blend modes; the null renderer only counts.
//
// Clipping is a stencil bracket that nests: quads drawn between beginClipMask() and
// beginClipContent() shape the clip (only their pixels with alpha above the threshold count, or
// the whole quads when the threshold is 1 or more) and are not shown; quads drawn between
// beginClipContent() and endClip() appear only inside the shape, or only outside it when inverted.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Brackets one frame (BatchRenderer::drawScene calls them around drawing the running scene).
    virtual void beginFrame() {}
    virtual void endFrame() {}

    // A textured quad, or a solid one when texture is null.
    virtual void drawQuad(const Quad& quad, const Texture2D* texture, BlendMode blend) = 0;

    virtual void beginClipMask(float alphaThreshold) { (void)alphaThreshold; }
    virtual void beginClipContent(bool inverted) { (void)inverted; }
    virtual void endClip() {}
    // An upright rectangle clip in design coordinates, nested like the others: what is drawn until
    // endClipRect() shows only inside it. Renderers that can cut by rectangle (a scissor) need no
    // mask pass for it.
    virtual void beginClipRect(const Vec2& low, const Vec2& high) {
        beginClipMask(1.0f);
        Quad quad;
        const Vec2 corners[4] = {low, {high.x, low.y}, {low.x, high.y}, high};
        for (int i = 0; i < 4; ++i)
            quad.corners[i] = Vertex{corners[i], 0.0f, 0.0f, Color4B(255, 255, 255, 255)};
        drawQuad(quad, nullptr, BlendMode::Normal);
        beginClipContent(false);
    }
    virtual void endClipRect() { endClip(); }

    // What is drawn until popCamera() goes through the camera (nested: the innermost counts).
    virtual void pushCamera(const TiltedCamera& camera) { (void)camera; }
    virtual void popCamera() {}

    // Figures of the last frame that endFrame() closed.
    virtual RenderStats getFrameStats() const { return {}; }
};

} // namespace engine
