#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <array>

namespace engine {

// A picture inside a texture page: where its pixels are, whether they are stored turned, and how
// it was trimmed from its original size.
class SpriteFrame : public Ref {
public:
    // rect: the stored pixels in the page (origin top-left, y down; size as shown, before
    // rotation). offset: centre of the stored pixels minus centre of the original, y up.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

    // Where the stored pixels sit inside the original picture, in its local y-up space.
    Rect getTrimmedRect() const;
    // Texture coordinates of the corners of the trimmed rectangle as shown, in the order
    // bottom-left, bottom-right, top-left, top-right (rotation already undone).
    const std::array<Vec2, 4>& getCornerTexCoords() const { return _texCoords; }

private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::array<Vec2, 4> _texCoords;
};

} // namespace engine
