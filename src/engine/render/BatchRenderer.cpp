/*
 * Sorts a frame's quads into batches by texture and hands them to the subclass through submit,
 * keeping the order wherever quads overlap. A quad passes through camera projection, culling and
 * rectangle cutting before batchFor finds its place among the open batches; flush later submits
 * them. Batch objects are recycled through _spare, while _held keeps what was drawn before a clip
 * until its mask is settled. A clip runs as beginClipMask, mask quads, beginClipContent, content
 * quads, endClip, and its mask may be drawn, reused from the last clip at that depth, or marked by
 * a batch that is shown anyway.
 */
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
    // Culling is on for this call alone, since _visible is set here; a caller that uses beginFrame
    // and endFrame directly gets its quads unculled.
    _culling = true;
    beginFrame();
    if (root) root->visit(*this, AffineTransform::IDENTITY);
    endFrame();
    _culling = false;
}

void BatchRenderer::beginFrame() {
    _frameStart = std::chrono::steady_clock::now();
    _current = {};
    // Batches left from an unfinished frame are recycled without being submitted.
    for (Batch* batch : _open)
        _spare.push_back(batch);
    for (Batch* batch : _held)
        _spare.push_back(batch);
    _open.clear();
    _held.clear();
    _cameras.clear();
    // The frame starts with a cleared stencil.
    for (DrawnMask& mask : _masks)
        mask.valid = false;
    // A clip left open would go on cutting the new frame, so the stack is emptied and the
    // subclass's state reset with it.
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

// The flush comes before the clock is read and the stats are copied, so the last batches count in
// both the time and the draw calls.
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
    // Starts from a real corner, as a zero box would stretch the result to the origin.
    Bounds b{first.x, first.y, first.x, first.y};
    for (const Vertex& corner : quad.corners)
        b.add({corner.position.x, corner.position.y, corner.position.x, corner.position.y});
    return b;
}

// Edges that merely touch do not count: quads spanning x 0 to 10 and 10 to 20 do not overlap, so
// neighbouring tiles do not block each other.
bool BatchRenderer::Batch::overlaps(const Bounds& b) const {
    if (!bounds.overlaps(b)) return false;
    return std::any_of(quadBounds.begin(), quadBounds.end(), [&](const Bounds& q) { return q.overlaps(b); });
}

BatchRenderer::Batch& BatchRenderer::batchFor(const Bounds& bounds, const Texture2D* texture) {
    // Walk back over the open batches until one of this kind takes the quad, or one that the quad
    // overlaps forbids going further.
    size_t place = _open.size();
    // With 40 open batches the walk stops at 8, so it looks at batches 39 down to 8.
    const size_t stop = _open.size() > size_t(kMaxLookBack) ? _open.size() - kMaxLookBack : 0;
    while (place > stop) {
        Batch& candidate = *_open[place - 1];
        // Tested before the overlap: a quad may cover quads of the batch it joins, because it is
        // appended after them. A full batch is treated like one of another texture.
        if (candidate.texture == texture && candidate.vertices.size() < size_t(kMaxQuadsPerBatch) * 4)
            return candidate;
        if (candidate.overlaps(bounds)) break;
        --place;
    }
    // The new batch goes right after the one that stopped the walk. With A and B open and a quad
    // that overlaps A but not B, it lands between them. The caller must still add the vertices and
    // the quad's bounds.
    Batch* batch = nullptr;
    if (_spare.empty()) {
        batch = new Batch();
    } else {
        batch = _spare.back();
        _spare.pop_back();
    }
    batch->texture = texture;
    batch->vertices.clear();
    batch->quadBounds.clear();
    batch->bounds = bounds;
    // As early as the overlaps allow: later quads of other kinds then find their batches free.
    _open.insert(_open.begin() + std::ptrdiff_t(place), batch);
    return *batch;
}

// Corners are projected in place, so after a false return the quad may be half changed and must be
// discarded.
bool BatchRenderer::throughCamera(const TiltedCamera& camera, Quad& quad) {
    for (Vertex& corner : quad.corners)
        if (!camera.project(corner.position, corner.position, corner.w)) return false;
    return true;
}

void BatchRenderer::drawQuad(const Quad& flat, const Texture2D* texture, BlendMode blend) {
    // Mask quads of a level without a stencil bit must not appear as picture, so they are dropped
    // here.
    if (!_clips.empty() && !_clips.back().enabled && _clips.back().drawingMask) return;
    Quad quad = flat;
    const float additive = blend == BlendMode::Additive ? 1.0f : 0.0f;
    // The blend mode travels in the vertices, which lets normal and additive quads of one texture
    // share a batch.
    for (Vertex& corner : quad.corners)
        corner.additive = additive;
    // Projection comes first because culling, cutting and overlap tests all work on the positions
    // as shown. Just the innermost camera applies; cameras are not combined.
    if (!_cameras.empty() && !throughCamera(*_cameras.back(), quad)) return;
    Bounds bounds = boundsOf(quad);
    if (_culling && !bounds.overlaps(_visible)) return;
    if (fillsTheScreen(quad, bounds, texture, blend)) {
        // An opaque backdrop drawn first over the whole screen is the same as clearing to it.
        fillScreen(quad.corners[0].color);
        ++_current.quads;
        return;
    }
    if (!_scissors.empty() && !_scissors.back().contains(bounds)) {
        const Bounds& cut = _scissors.back();
        if (!bounds.overlaps(cut)) return;
        // An upright quad across the edge is cut on the spot, so clipped lists batch with the rest;
        // a turned one is drawn alone with the GPU cutting it.
        if (!cutToRect(quad, cut)) {
            drawAloneCut(quad, texture, cut);
            return;
        }
        // The cut quad covers less, so its new box blocks fewer later quads from moving back.
        bounds = boundsOf(quad);
    }
    Batch& batch = batchFor(bounds, texture);
    batch.bounds.add(bounds);
    batch.quadBounds.push_back(bounds);
    batch.vertices.insert(batch.vertices.end(), quad.corners, quad.corners + 4);
    ++_current.quads;
}

// The first flush draws earlier quads uncut and beneath this one; the second draws the quad before
// the scissor is lifted. If a mask is pending, the first flush also starts it, so that mask is not
// kept for reuse.
void BatchRenderer::drawAloneCut(const Quad& quad, const Texture2D* texture, const Bounds& cut) {
    flush();
    applyScissor(true, {cut.minX, cut.minY}, {cut.maxX, cut.maxY});
    Batch& batch = batchFor(boundsOf(quad), texture);
    batch.vertices.insert(batch.vertices.end(), quad.corners, quad.corners + 4);
    ++_current.quads;
    flush();
    applyScissor(false, {}, {});
}

void BatchRenderer::flush() {
    // Held batches belong to the state before the clip, so they go out before startMask changes
    // it; the open batches that follow are the mask.
    if (!_clips.empty() && _clips.back().maskPending) {
        submitAll(_held);
        startMask();
    }
    submitAll(_open);
}

void BatchRenderer::submitAll(std::vector<Batch*>& batches, const Batch* marking) {
    for (Batch* batch : batches) {
        if (batch == marking)
            submitMarking(batch->vertices, batch->texture);
        else
            submit(batch->vertices, batch->texture);
        ++_current.drawCalls;
        _spare.push_back(batch);
    }
    batches.clear();
}

// The level's index is the stack size before the push, so indices 0 to 7 get a stencil bit and a
// ninth level does not. _held is empty whenever no mask is pending, so the swap, like the flush,
// leaves _open free for the mask's quads alone. The kept mask at this level's own index stays
// valid, as the new one may match it.
void BatchRenderer::beginClipMask(float alphaThreshold) {
    ClipLevel level;
    level.alphaThreshold = alphaThreshold;
    level.enabled = int(_clips.size()) < kMaxClipDepth;
    if (!level.enabled) log("Renderer: clipping nested deeper than %d levels is ignored", kMaxClipDepth);
    // Deeper masks were marked inside an earlier clip at this level.
    for (size_t i = _clips.size() + 1; i < size_t(kMaxClipDepth); ++i)
        _masks[i].valid = false;
    level.maskPending = level.enabled;
    // What was drawn before waits for the mask: it may mark the stencil as it is shown. A mask
    // inside a mask first draws the outer one.
    if (level.enabled && (_clips.empty() || !_clips.back().maskPending))
        _held.swap(_open);
    else
        flush();
    _clips.push_back(level);
    if (!level.enabled) applyClip(_clips, false);
}

void BatchRenderer::startMask() {
    _clips.back().maskPending = false;
    for (size_t i = _clips.size() - 1; i < size_t(kMaxClipDepth); ++i)
        _masks[i].valid = false;
    applyClip(_clips, true);
}

// The comparison is exact, so a mask that moved by the smallest step is drawn again.
bool BatchRenderer::sameBatch(const Batch& a, const Batch& b) {
    const auto sameVertex = [](const Vertex& x, const Vertex& y) {
        return x.position.x == y.position.x && x.position.y == y.position.y && x.u == y.u && x.v == y.v &&
               x.color == y.color && x.w == y.w && x.additive == y.additive;
    };
    return a.texture == b.texture &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), sameVertex);
}

bool BatchRenderer::holdsOpenBatches(const DrawnMask& mask) const {
    return std::equal(mask.batches.begin(), mask.batches.end(), _open.begin(), _open.end(),
                      [](const Batch& kept, const Batch* open) { return sameBatch(kept, *open); });
}

const BatchRenderer::Batch* BatchRenderer::heldBatchLikeTheMask() const {
    // A threshold below 1 drops some pixels, which a batch marking with whole quads cannot do, and
    // a single batch can stand in for the mask only if the mask is one batch.
    if (_clips.back().alphaThreshold < 1.0f || _open.size() != 1) return nullptr;
    const auto found = std::find_if(_held.begin(), _held.end(),
                                    [&](const Batch* held) { return sameBatch(*held, *_open.front()); });
    return found == _held.end() ? nullptr : *found;
}

void BatchRenderer::dropOpenBatches() {
    for (Batch* batch : _open)
        _spare.push_back(batch);
    _open.clear();
}

void BatchRenderer::keepOrDrawMask() {
    DrawnMask& mask = _masks[_clips.size() - 1];
    const float threshold = _clips.back().alphaThreshold;
    // No clip state has been applied for this level yet, so the held batches still go out under
    // the state outside the clip.
    if (mask.valid && mask.alphaThreshold == threshold && holdsOpenBatches(mask)) {
        // Consecutive clips sharing a stencil (the board's layers over its cells) mark it once.
        _clips.back().maskPending = false;
        submitAll(_held);
        dropOpenBatches();
        return;
    }
    // Copied now because each path below empties _open.
    mask.batches.resize(_open.size());
    for (size_t i = 0; i < _open.size(); ++i) {
        mask.batches[i].texture = _open[i]->texture;
        mask.batches[i].vertices = _open[i]->vertices;
    }
    if (const Batch* shown = heldBatchLikeTheMask()) {
        // The mask is a batch shown just before it (the cell layer under the candies), whole quads:
        // that batch marks the stencil as it is drawn.
        _clips.back().maskPending = false;
        for (size_t i = _clips.size() - 1; i < size_t(kMaxClipDepth); ++i)
            _masks[i].valid = false;
        submitAll(_held, shown);
        dropOpenBatches();
    } else {
        flush();
    }
    // Set last: both paths above mark this level's entry as invalid on their way.
    mask.valid = true;
    mask.alphaThreshold = threshold;
}

void BatchRenderer::beginClipContent(bool inverted) {
    if (_clips.empty() || !_clips.back().drawingMask) {
        log("Renderer: clip content begun without a clip mask");
        return;
    }
    if (_clips.back().maskPending) keepOrDrawMask();
    // After keepOrDrawMask nothing is open. This matters when an earlier flush already started the
    // mask: the rest of its quads must go out while the level is still drawing its mask.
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
    // The content must be submitted while its clip is in force, so this precedes the pop.
    flush();
    _clips.pop_back();
    applyClip(_clips, false);
}

void BatchRenderer::beginClipRect(const Vec2& low, const Vec2& high) {
    Bounds cut{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
               std::max(low.y, high.y)};
    if (!_scissors.empty()) {
        const Bounds& outer = _scissors.back();
        cut = {std::max(cut.minX, outer.minX), std::max(cut.minY, outer.minY), std::min(cut.maxX, outer.maxX),
               std::min(cut.maxY, outer.maxY)};
        // Rectangles that do not meet would end up reversed: 150 to 200 inside 0 to 100 gives 150
        // to 100, which becomes 150 to 150. cutToRect needs this, as std::clamp requires low not
        // above high.
        cut.maxX = std::max(cut.maxX, cut.minX);
        cut.maxY = std::max(cut.maxY, cut.minY);
    }
    _scissors.push_back(cut);
}

// No flush is needed, since quads were cut or dropped as they were drawn.
void BatchRenderer::endClipRect() {
    if (_scissors.empty()) {
        log("Renderer: clip rectangle ended that was never begun");
        return;
    }
    _scissors.pop_back();
}

bool BatchRenderer::fillsTheScreen(const Quad& quad, const Bounds& bounds, const Texture2D* texture,
                                   BlendMode blend) const {
    // A fill ignores clips and covers whatever came before, so it needs both clip stacks empty and
    // no earlier quad in the frame.
    if (!_culling || texture || blend != BlendMode::Normal || !_open.empty() || !_clips.empty() ||
        !_scissors.empty() || _current.quads > 0 || !bounds.contains(_visible))
        return false;
    const Color4B& colour = quad.corners[0].color;
    for (const Vertex& corner : quad.corners)
        if (corner.color.a != 255 || corner.color.r != colour.r || corner.color.g != colour.g ||
            corner.color.b != colour.b || corner.w != 1.0f)
            return false;
    // Upright: its box is the quad itself.
    const Vertex* c = quad.corners;
    return c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y &&
           c[0].position.x == c[2].position.x && c[1].position.x == c[3].position.x;
}

bool BatchRenderer::cutToRect(Quad& quad, const Bounds& cut) {
    Vertex* c = quad.corners; // bottom-left, bottom-right, top-left, top-right
    const bool upright = c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y &&
                         c[0].position.x == c[2].position.x && c[1].position.x == c[3].position.x;
    const float x0 = c[0].position.x, x1 = c[1].position.x, y0 = c[0].position.y, y1 = c[2].position.y;
    // The quad is still untouched here, so the caller can draw it whole under a scissor. A zero
    // width or height would divide by zero below.
    if (!upright || x0 == x1 || y0 == y1) return false;
    // The picture and colours spread over the quad as s (left to right) and t (bottom to top).
    const Vertex corner[4] = {c[0], c[1], c[2], c[3]};
    const float xs[2] = {std::clamp(x0, cut.minX, cut.maxX), std::clamp(x1, cut.minX, cut.maxX)};
    const float ys[2] = {std::clamp(y0, cut.minY, cut.maxY), std::clamp(y1, cut.minY, cut.maxY)};
    // k % 2 picks left or right and k / 2 bottom or top. A quad from x 0 to 100 with u 0 to 1, cut
    // at x 25, gets sx 0.25 and u 0.25 on its left side. The mix reads the copied corners because
    // c is overwritten as the loop runs.
    for (int k = 0; k < 4; ++k) {
        const float sx = (xs[k % 2] - x0) / (x1 - x0), ty = (ys[k / 2] - y0) / (y1 - y0);
        const auto mix = [&](auto member) {
            return corner[0].*member + sx * (corner[1].*member - corner[0].*member) +
                   ty * (corner[2].*member - corner[0].*member);
        };
        c[k].position = Vec2(xs[k % 2], ys[k / 2]);
        c[k].u = mix(&Vertex::u);
        c[k].v = mix(&Vertex::v);
    }
    return true;
}

} // namespace engine
