/*
 * Ties a picture to its area of a texture, working out the corner texture coordinates once in
 * init() and, on request, where the trimmed area lies inside the original picture.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    return autoreleaseIf(frame, frame->init(texture, rect, rotated, offset, originalSize));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    // A zero original size means nothing was trimmed.
    _originalSize = originalSize == Size::ZERO ? rect.size : originalSize;

    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // A rotated frame is stored turned a quarter clockwise: it spans h columns and w rows.
    const float sw = rotated ? rect.size.height : rect.size.width;
    // rect.size is the upright size: a 30 x 50 picture stored rotated covers 50 columns and 30
    // rows.
    const float sh = rotated ? rect.size.width : rect.size.height;
    // v grows downwards, so v0 is the stored area's top edge and v1 its bottom.
    const float u0 = rect.origin.x / tw, u1 = (rect.origin.x + sw) / tw;
    const float v0 = rect.origin.y / th, v1 = (rect.origin.y + sh) / th;
    if (rotated) // the picture's bottom edge runs down the stored area's left side
        _texCoords = {Vec2{u0, v0}, Vec2{u0, v1}, Vec2{u1, v0}, Vec2{u1, v1}};
    else
        _texCoords = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u0, v0}, Vec2{u1, v0}};
    return true;
}

// The offset runs from the original's centre to the trimmed area's centre: widths 100 and 60 with
// offset 5 give x = 20 + 5 = 25.
Rect SpriteFrame::getTrimmedRect() const {
    const Size& s = _rect.size;
    return {(_originalSize.width - s.width) * 0.5f + _offset.x,
            (_originalSize.height - s.height) * 0.5f + _offset.y, s.width, s.height};
}

} // namespace engine
