#include "engine/render/BatchRenderer.h"

#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

BatchRenderer::BatchRenderer() = default;

BatchRenderer::~BatchRenderer() {
    for (Batch* batch : _open)
        delete batch;
    for (Batch* batch : _spare)
        delete batch;
}

void BatchRenderer::drawScene(Node* root) {
    const Size design = Director::getInstance().getDesignResolutionSize();
    _visible = {0.0f, 0.0f, design.width, design.height};
    _culling = true;
    beginFrame();
    if (root) root->visit(*this, AffineTransform::IDENTITY);
    endFrame();
    _culling = false;
}

void BatchRenderer::beginFrame() {
    _frameStart = std::chrono::steady_clock::now();
    _current = {};
    for (Batch* batch : _open)
        _spare.push_back(batch);
    _open.clear();
    if (!_scissors.empty()) {
        log("Renderer: %zu clip rectangles left open by the last frame", _scissors.size());
        _scissors.clear();
        applyScissor(false, {}, {});
    }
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

void BatchRenderer::Bounds::add(const Bounds& o) {
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
}

BatchRenderer::Bounds BatchRenderer::boundsOf(const Quad& quad) {
    const Vec2& first = quad.corners[0].position;
    Bounds b{first.x, first.y, first.x, first.y};
    for (const Vertex& corner : quad.corners)
        b.add({corner.position.x, corner.position.y, corner.position.x, corner.position.y});
    return b;
}

bool BatchRenderer::Batch::overlaps(const Bounds& b) const {
    if (!bounds.overlaps(b)) return false;
    return std::any_of(quadBounds.begin(), quadBounds.end(), [&](const Bounds& q) { return q.overlaps(b); });
}

BatchRenderer::Batch& BatchRenderer::batchFor(const Bounds& bounds, const Texture2D* texture,
                                              BlendMode blend) {
    // Walk back over the open batches until one of this kind takes the quad, or one that the quad
    // overlaps forbids going further.
    size_t place = _open.size();
    const size_t stop = _open.size() > size_t(kMaxLookBack) ? _open.size() - kMaxLookBack : 0;
    while (place > stop) {
        Batch& candidate = *_open[place - 1];
        if (candidate.texture == texture && candidate.blend == blend &&
            candidate.vertices.size() < size_t(kMaxQuadsPerBatch) * 4)
            return candidate;
        if (candidate.overlaps(bounds)) break;
        --place;
    }
    Batch* batch = nullptr;
    if (_spare.empty()) {
        batch = new Batch();
    } else {
        batch = _spare.back();
        _spare.pop_back();
    }
    batch->texture = texture;
    batch->blend = blend;
    batch->vertices.clear();
    batch->quadBounds.clear();
    batch->bounds = bounds;
    // As early as the overlaps allow: later quads of other kinds then find their batches free.
    _open.insert(_open.begin() + std::ptrdiff_t(place), batch);
    return *batch;
}

void BatchRenderer::drawQuad(const Quad& quad, const Texture2D* texture, BlendMode blend) {
    if (!_clips.empty() && !_clips.back().enabled && _clips.back().drawingMask) return;
    const Bounds bounds = boundsOf(quad);
    if (_culling && !bounds.overlaps(_visible)) return;
    if (!_scissors.empty() && !bounds.overlaps(_scissors.back())) return;
    Batch& batch = batchFor(bounds, texture, blend);
    batch.bounds.add(bounds);
    batch.quadBounds.push_back(bounds);
    batch.vertices.insert(batch.vertices.end(), quad.corners, quad.corners + 4);
    ++_current.quads;
}

void BatchRenderer::flush() {
    for (Batch* batch : _open) {
        submit(batch->vertices, batch->texture, batch->blend);
        ++_current.drawCalls;
        _spare.push_back(batch);
    }
    _open.clear();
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

void BatchRenderer::beginClipRect(const Vec2& low, const Vec2& high) {
    flush();
    Bounds cut{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
               std::max(low.y, high.y)};
    if (!_scissors.empty()) {
        const Bounds& outer = _scissors.back();
        cut = {std::max(cut.minX, outer.minX), std::max(cut.minY, outer.minY), std::min(cut.maxX, outer.maxX),
               std::min(cut.maxY, outer.maxY)};
        cut.maxX = std::max(cut.maxX, cut.minX);
        cut.maxY = std::max(cut.maxY, cut.minY);
    }
    _scissors.push_back(cut);
    applyScissor(true, {cut.minX, cut.minY}, {cut.maxX, cut.maxY});
}

void BatchRenderer::endClipRect() {
    if (_scissors.empty()) {
        log("Renderer: clip rectangle ended that was never begun");
        return;
    }
    flush();
    _scissors.pop_back();
    if (_scissors.empty()) {
        applyScissor(false, {}, {});
        return;
    }
    const Bounds& cut = _scissors.back();
    applyScissor(true, {cut.minX, cut.minY}, {cut.maxX, cut.maxY});
}

} // namespace engine
