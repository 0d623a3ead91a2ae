#include "engine/render/BatchRenderer.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace engine {

BatchRenderer::BatchRenderer() {
    _vertices.reserve(kMaxQuadsPerBatch * 4);
}

void BatchRenderer::drawScene(Node* root) {
    beginFrame();
    if (root) root->visit(*this, AffineTransform::IDENTITY);
    endFrame();
}

void BatchRenderer::beginFrame() {
    _frameStart = std::chrono::steady_clock::now();
    _current = {};
    _vertices.clear();
    if (!_clips.empty()) {
        log("Renderer: %zu clip levels left open by the last frame", _clips.size());
        _clips.clear();
        applyClip(_clips, false);
    }
    onBeginFrame();
}

void BatchRenderer::endFrame() {
    flush();
    _current.drawMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _frameStart).count();
    _lastFrame = _current;
}

void BatchRenderer::drawQuad(const Quad& quad, const Texture2D* texture, BlendMode blend) {
    if (!_clips.empty() && !_clips.back().enabled && _clips.back().drawingMask) return;
    if (!_vertices.empty() &&
        (texture != _texture || blend != _blend || _vertices.size() >= size_t(kMaxQuadsPerBatch) * 4))
        flush();
    _texture = texture;
    _blend = blend;
    _vertices.insert(_vertices.end(), quad.corners, quad.corners + 4);
    ++_current.quads;
}

void BatchRenderer::flush() {
    if (_vertices.empty()) return;
    submit(_vertices, _texture, _blend);
    ++_current.drawCalls;
    _vertices.clear();
}

void BatchRenderer::beginClipMask(float alphaThreshold) {
    flush();
    ClipLevel level;
    level.alphaThreshold = alphaThreshold;
    level.enabled = int(_clips.size()) < kMaxClipDepth;
    if (!level.enabled) log("Renderer: clipping nested deeper than %d levels is ignored", kMaxClipDepth);
    _clips.push_back(level);
    applyClip(_clips, level.enabled);
}

void BatchRenderer::beginClipContent(bool inverted) {
    if (_clips.empty() || !_clips.back().drawingMask) {
        log("Renderer: clip content begun without a clip mask");
        return;
    }
    flush();
    _clips.back().drawingMask = false;
    _clips.back().inverted = inverted;
    applyClip(_clips, false);
}

void BatchRenderer::endClip() {
    if (_clips.empty()) {
        log("Renderer: clip ended that was never begun");
        return;
    }
    flush();
    _clips.pop_back();
    applyClip(_clips, false);
}

} // namespace engine
