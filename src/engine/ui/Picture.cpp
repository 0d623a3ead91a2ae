/*
 * Looks up a picture by name and draws it as one quad, or as up to nine when insets are given. For
 * each axis, axisStops gives matching cut positions in the box and in the picture, and draw pairs
 * the x spans with the y spans. Each pair is clamped to the area the frame really stores and to
 * the horizontal crop, then mapped to texture coordinates and sent to the renderer. Nothing is
 * kept between calls.
 */
#include "engine/ui/Picture.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

// Stops along one axis: where the slices start in the box and in the picture.
struct Stops {
    std::array<float, 4> box{};
    std::array<float, 4> picture{};
    int count = 2;
};

// With insets 20 and 40 on a box 30 long, fit is 0.5, so the box stops are 0, 10, 10, 30 while the
// picture keeps its full insets. The middle slice is then empty and draw skips it. high is read
// whenever low is set, so both must be given together.
Stops axisStops(float boxLength, float pictureLength, const float* low, const float* high) {
    Stops s;
    if (!low) {
        s.box = {0, boxLength};
        s.picture = {0, pictureLength};
        return s;
    }
    float a = *low, b = *high;
    // A box too small for both corners shrinks them in proportion.
    const float fit = a + b > boxLength && a + b > 0 ? boxLength / (a + b) : 1.0f;
    s.box = {0, a * fit, boxLength - b * fit, boxLength};
    s.picture = {0, a, pictureLength - b, pictureLength};
    s.count = 4;
    return s;
}

} // namespace

SpriteFrame* Picture::find(const std::string& name) {
    if (name.empty()) return nullptr;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // A frame of a loaded sheet wins over a file of the same name.
    if (frames.hasSpriteFrame(name)) return frames.getSpriteFrameByName(name);
    if (!FileUtils::getInstance().fullPathForFilename(name).empty())
        if (Texture2D* texture = TextureCache::getInstance().addImage(name))
            return SpriteFrame::createWithTexture(texture);
    log("Picture: warning: no sprite frame or picture file named '%s' (yet: a sheet loaded later still "
        "brings it)",
        name.c_str());
    return nullptr;
}

void Picture::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const SpriteFrame& frame,
                   const Size& box, const Color4B& color, const Options& options) {
    const Size original = frame.getOriginalSize();
    if (original.width <= 0 || original.height <= 0 || box.width <= 0 || box.height <= 0) return;
    // A flipped picture is one whose stored area is mirrored and whose corners swap pictures.
    Rect trimmed = frame.getTrimmedRect();
    std::array<Vec2, 4> uv = frame.getCornerTexCoords();
    if (options.flipX) {
        // A stored area from 10 to 70 in a picture 100 wide becomes 30 to 90.
        trimmed.origin.x = original.width - trimmed.getMaxX();
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (options.flipY) {
        trimmed.origin.y = original.height - trimmed.getMaxY();
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    const Insets* in = options.insets;
    const Stops xs =
        axisStops(box.width, original.width, in ? &in->left : nullptr, in ? &in->right : nullptr);
    const Stops ys =
        axisStops(box.height, original.height, in ? &in->bottom : nullptr, in ? &in->top : nullptr);
    auto texAt = [&](float px, float py) {
        // The divisor is not zero here: texAt runs after clampSpan has accepted both spans, and a
        // stored area without width or height fails that test.
        const float fx = (px - trimmed.getMinX()) / trimmed.size.width;
        const float fy = (py - trimmed.getMinY()) / trimmed.size.height;
        return uv[0] + (uv[1] - uv[0]) * fx + (uv[2] - uv[0]) * fy;
    };
    // Clamps [b0, b1] of the box (mapped to [p0, p1] of the picture) to what is allowed on both.
    auto clampSpan = [](float& b0, float& b1, float& p0, float& p1, float lowBox, float highBox, float lowPic,
                        float highPic) {
        // Say box 0 to 200 shows picture 0 to 100 and the stored area starts at 10: scale is 2, so
        // b0 becomes 20. A crop at 100 then pulls p1 back by 100 * 0.5 to 50, so the picture is
        // cut off and not squeezed.
        const float scale = p1 > p0 ? (b1 - b0) / (p1 - p0) : 0.0f;
        if (p0 < lowPic) b0 += (lowPic - p0) * scale, p0 = lowPic;
        if (p1 > highPic) b1 -= (p1 - highPic) * scale, p1 = highPic;
        const float inverse = b1 > b0 ? (p1 - p0) / (b1 - b0) : 0.0f;
        if (b0 < lowBox) p0 += (lowBox - b0) * inverse, b0 = lowBox;
        if (b1 > highBox) p1 -= (b1 - highBox) * inverse, b1 = highBox;
        return b1 > b0 && p1 > p0;
    };
    for (int i = 0; i + 1 < xs.count; ++i)
        for (int j = 0; j + 1 < ys.count; ++j) {
            float bx0 = xs.box[i], bx1 = xs.box[i + 1], px0 = xs.picture[i], px1 = xs.picture[i + 1];
            float by0 = ys.box[j], by1 = ys.box[j + 1], py0 = ys.picture[j], py1 = ys.picture[j + 1];
            if (!clampSpan(bx0, bx1, px0, px1, options.cropMinX, options.cropMaxX, trimmed.getMinX(),
                           trimmed.getMaxX()) ||
                !clampSpan(by0, by1, py0, py1, 0.0f, box.height, trimmed.getMinY(), trimmed.getMaxY()))
                continue;
            // Same order as uv: low x and low y first, then high x, then the two with high y.
            const Vec2 corners[4] = {{bx0, by0}, {bx1, by0}, {bx0, by1}, {bx1, by1}};
            const Vec2 texture[4] = {texAt(px0, py0), texAt(px1, py0), texAt(px0, py1), texAt(px1, py1)};
            Quad quad;
            for (int k = 0; k < 4; ++k)
                quad.corners[k] = Vertex{nodeToWorld.apply(corners[k]), texture[k].x, texture[k].y, color};
            renderer.drawQuad(quad, frame.getTexture(), options.blend);
        }
}

} // namespace engine
