#pragma once

#include "engine/render/Renderer.h"

#include <chrono>
#include <vector>

namespace engine {

class Node;

// The batching and clip bookkeeping both real renderers share, so the null renderer reports the
// same draw-call figures the GL renderer would produce. Subclasses only submit batches and apply
// clip states.
//
// Batching keeps the picture exact while it gathers quads of one texture: a quad
// joins an earlier open batch of its kind when it overlaps nothing drawn since that batch, so a
// row of buttons with labels (button, text, button, text...) is two batches, not one per piece.
// Quads that overlap keep their order. Clip brackets close every open batch. During drawScene,
// quads wholly outside the design area are dropped.
class BatchRenderer : public Renderer {
public:
    // Quads per batch: 4 vertices each must stay addressable by 16-bit indices.
    static constexpr int kMaxQuadsPerBatch = 8192;
    // Stencil bits: one clip level each.
    static constexpr int kMaxClipDepth = 8;
    // How many open batches a quad may pass on its way back to one of its kind.
    static constexpr int kMaxLookBack = 32;

    BatchRenderer();
    ~BatchRenderer() override;

    // One whole frame of the tree under root (usually the running scene).
    void drawScene(Node* root);

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(const Quad& quad, const Texture2D* texture, BlendMode blend) override;
    void beginClipMask(float alphaThreshold) override;
    void beginClipContent(bool inverted) override;
    void endClip() override;
    // Cut by rectangle on the CPU: no mask pass and no state change, so what is clipped batches
    // with what is not; quads outside the rectangle are dropped.
    void beginClipRect(const Vec2& low, const Vec2& high) override;
    void endClipRect() override;
    void pushCamera(const TiltedCamera& camera) override { _cameras.push_back(&camera); }
    void popCamera() override {
        if (!_cameras.empty()) _cameras.pop_back();
    }
    RenderStats getFrameStats() const override { return _lastFrame; }

protected:
    struct ClipLevel {
        float alphaThreshold = 1.0f;
        bool inverted = false;
        bool drawingMask = true;
        // Levels past kMaxClipDepth have no stencil bit: their mask is dropped, their content unclipped.
        bool enabled = true;
        // The mask's quads are being gathered and the stencil bit is not touched yet: a mask the
        // bit already holds is not drawn again.
        bool maskPending = false;
    };

    // One draw call: the vertices of quads sharing a texture (null: solid); each vertex says
    // whether its quad is additive.
    virtual void submit(const std::vector<Vertex>& vertices, const Texture2D* texture) = 0;
    // One draw call shown as usual that also marks the top clip level's mask with its whole quads
    // (the clip stack's top level is drawing its mask); the outer levels' state is kept.
    virtual void submitMarking(const std::vector<Vertex>& vertices, const Texture2D* texture) {
        submit(vertices, texture);
    }
    // The clip stack changed; maskStarted when its top level has just begun its mask.
    virtual void applyClip(const std::vector<ClipLevel>& levels, bool maskStarted) = 0;
    virtual void onBeginFrame() {}
    // The whole screen becomes colour, as if cleared to it (nothing has been drawn yet this frame).
    virtual void fillScreen(const Color4B& colour) { (void)colour; }
    // The rectangle drawing is cut to, in design coordinates; none when cut is false.
    virtual void applyScissor(bool cut, const Vec2& low, const Vec2& high) {
        (void)cut;
        (void)low;
        (void)high;
    }

    // Submits every open batch in order.
    void flush();
    const std::vector<ClipLevel>& getClipLevels() const { return _clips; }

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
        bool overlaps(const Bounds& o) const {
            return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
        }
        bool contains(const Bounds& o) const {
            return minX <= o.minX && o.maxX <= maxX && minY <= o.minY && o.maxY <= maxY;
        }
        void add(const Bounds& o);
    };
    struct Batch {
        const Texture2D* texture = nullptr;
        std::vector<Vertex> vertices;
        // The union of its quads, then each quad: a quick test first, the exact one when needed.
        Bounds bounds{};
        std::vector<Bounds> quadBounds;
        bool overlaps(const Bounds& b) const;
    };

    static Bounds boundsOf(const Quad& quad);
    // True for a first quad of the frame that covers the whole screen in one opaque colour.
    bool fillsTheScreen(const Quad& quad, const Bounds& bounds, const Texture2D* texture,
                        BlendMode blend) const;
    // Cuts an upright quad to the rectangle (its picture cut with it); false for a turned one.
    static bool cutToRect(Quad& quad, const Bounds& cut);
    // A turned quad across a clip rectangle: drawn in a call of its own, cut by the GPU.
    void drawAloneCut(const Quad& quad, const Texture2D* texture, const Bounds& cut);
    // The quad as the camera shows it; false when a corner lies outside its view.
    static bool throughCamera(const TiltedCamera& camera, Quad& quad);
    // The open batch the quad may join, or a new one placed as early as its overlaps allow.
    Batch& batchFor(const Bounds& bounds, const Texture2D* texture);

    // What a clip level's stencil bit holds: the batches of the mask last drawn into it, while
    // nothing has touched the bit or the levels outside it since.
    struct DrawnMask {
        bool valid = false;
        float alphaThreshold = 1.0f;
        std::vector<Batch> batches;
    };
    // The top level starts its mask: its stencil bit and the deeper ones no longer hold a kept mask.
    void startMask();
    // At the end of a gathered mask: drops it when the stencil bit already holds it, else draws it
    // and remembers it.
    void keepOrDrawMask();
    bool holdsOpenBatches(const DrawnMask& mask) const;
    static bool sameBatch(const Batch& a, const Batch& b);
    // The batch drawn before the clip that is exactly its mask of whole quads, if any.
    const Batch* heldBatchLikeTheMask() const;
    void dropOpenBatches();
    // Submits the batches in order (marking, if given, marks the mask as it is shown) and closes them.
    void submitAll(std::vector<Batch*>& batches, const Batch* marking = nullptr);

    // Open batches in drawing order; _spare keeps closed ones for their vertex storage.
    std::vector<Batch*> _open;
    std::vector<Batch*> _spare;
    // While a mask is gathered: the batches drawn before its clip, not submitted yet.
    std::vector<Batch*> _held;
    std::vector<ClipLevel> _clips;
    DrawnMask _masks[kMaxClipDepth];
    // Set by drawScene: the design area, outside which nothing shows.
    bool _culling = false;
    Bounds _visible{};
    // The rectangle clips open, each already cut by the ones outside it.
    std::vector<Bounds> _scissors;
    std::vector<const TiltedCamera*> _cameras;
    RenderStats _current;
    RenderStats _lastFrame;
    std::chrono::steady_clock::time_point _frameStart;
};

} // namespace engine
