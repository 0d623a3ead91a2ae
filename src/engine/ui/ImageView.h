#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/PictureRef.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {

// A picture widget: draws one sprite frame (or picture file) stretched over its content size,
// nine-sliced when insets are set. Touches are off unless turned on.
class ImageView : public Widget {
public:
    // name: a sprite frame or picture file (see Picture::find); "" makes an empty image.
    static ImageView* create(const std::string& name = "");
    using Widget::init;
    bool init(const std::string& name);

    // A new picture; the content size follows the picture unless nine-slicing is on.
    void setPicture(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    // Null while the picture is missing (a sheet loaded later still brings it).
    SpriteFrame* getSpriteFrame() { return _picture.get(); }
    void setSliceInsets(const std::optional<Insets>& insets) { _insets = insets; }
    const std::optional<Insets>& getSliceInsets() const { return _insets; }
    void setBlendMode(BlendMode mode) { _blend = mode; }
    void setFlippedX(bool flipped) { _flipX = flipped; }
    void setFlippedY(bool flipped) { _flipY = flipped; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ImageView() = default;

private:
    // Takes the picture's size unless nine-sliced.
    void fitPicture(SpriteFrame* frame);

    PictureRef _picture;
    std::optional<Insets> _insets;
    BlendMode _blend = BlendMode::Normal;
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace engine
