#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/PictureRef.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {

// A rectangular container: an optional background colour and picture (stretched or nine-sliced
// over its size), optional clipping of its children to its box. Touch-enabled, it swallows the
// touches that begin inside its box.
class Panel : public Widget {
public:
    static Panel* create(const Size& size = Size::ZERO);
    using Widget::init;
    bool init(const Size& size);

    // No colour: nothing is filled.
    void setBackgroundColor(const std::optional<Color3B>& color, uint8_t opacity = 255);
    void setBackgroundPicture(const std::string& name);
    void setBackgroundSliceInsets(const std::optional<Insets>& insets) { _insets = insets; }
    void setClipping(bool clip) { _clip = clip; }
    bool isClipping() const { return _clip; }
    bool isClippingContent() const override { return _clip; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Panel() = default;

private:
    std::optional<Color3B> _backgroundColor;
    uint8_t _backgroundOpacity = 255;
    PictureRef _backgroundPicture;
    std::optional<Insets> _insets;
    bool _clip = false;
};

} // namespace engine
