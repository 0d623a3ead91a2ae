#pragma once

#include "engine/render/Renderer.h"

#include <chrono>
#include <vector>

namespace engine {

class Node;

// The batching and clip bookkeeping both real renderers share, so the null renderer reports the
// same draw-call figures the GL renderer would produce. Subclasses only submit batches and apply
// clip states.
class BatchRenderer : public Renderer {
public:
    // Quads per batch: 4 vertices each must stay addressable by 16-bit indices.
    static constexpr int kMaxQuadsPerBatch = 8192;
    // Stencil bits: one clip level each.
    static constexpr int kMaxClipDepth = 8;

    BatchRenderer();

    // One whole frame of the tree under root (usually the running scene).
    void drawScene(Node* root);

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(const Quad& quad, const Texture2D* texture, BlendMode blend) override;
    void beginClipMask(float alphaThreshold) override;
    void beginClipContent(bool inverted) override;
    void endClip() override;
    RenderStats getFrameStats() const override { return _lastFrame; }

protected:
    struct ClipLevel {
        float alphaThreshold = 1.0f;
        bool inverted = false;
        bool drawingMask = true;
        // Levels past kMaxClipDepth have no stencil bit: their mask is dropped, their content unclipped.
        bool enabled = true;
    };

    // One draw call: the vertices of consecutive quads sharing texture (null: solid) and blend.
    virtual void submit(const std::vector<Vertex>& vertices, const Texture2D* texture, BlendMode blend) = 0;
    // The clip stack changed; maskStarted when its top level has just begun its mask.
    virtual void applyClip(const std::vector<ClipLevel>& levels, bool maskStarted) = 0;
    virtual void onBeginFrame() {}

    void flush();
    const std::vector<ClipLevel>& getClipLevels() const { return _clips; }

private:
    std::vector<Vertex> _vertices;
    const Texture2D* _texture = nullptr;
    BlendMode _blend = BlendMode::Normal;
    std::vector<ClipLevel> _clips;
    RenderStats _current;
    RenderStats _lastFrame;
    std::chrono::steady_clock::time_point _frameStart;
};

} // namespace engine
