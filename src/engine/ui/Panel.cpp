/*
 * Fills the panel's box with an optional colour, then draws an optional picture over it, both
 * tinted by the displayed colour and opacity. visit takes the clipped path while clipping is on
 * and the ordinary widget path otherwise.
 */
#include "engine/ui/Panel.h"

#include "engine/scene/LayerColor.h"

namespace engine {

Panel* Panel::create(const Size& size) {
    auto* panel = new Panel();
    return autoreleaseIf(panel, panel->init(size));
}

bool Panel::init(const Size& size) {
    if (!Widget::init()) return false;
    // With this anchor the panel's position is that of its lower left corner.
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(size);
    return true;
}

void Panel::setBackgroundColor(const std::optional<Color3B>& color, uint8_t opacity) {
    _backgroundColor = color;
    _backgroundOpacity = opacity;
}

void Panel::setBackgroundPicture(const std::string& name) {
    _backgroundPicture.set(name);
}

void Panel::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (_clip)
        visitClipped(renderer, parentToWorld);
    else
        Widget::visit(renderer, parentToWorld);
}

void Panel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B& tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    if (_backgroundColor) {
        const Color3B& c = *_backgroundColor;
        // The fill's own opacity multiplies with the displayed one: 128 under 128 gives 64.
        LayerColor::drawSolid(renderer, nodeToWorld, getContentSize(),
                              Color4B(uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255),
                                      uint8_t(c.b * tint.b / 255),
                                      uint8_t(_backgroundOpacity * opacity / 255)));
    }
    // The picture never changes the panel's size, and when it is missing the colour fill still
    // shows.
    SpriteFrame* frame = _backgroundPicture.get();
    if (!frame) return;
    Picture::Options options;
    options.insets = _insets ? &*_insets : nullptr;
    Picture::draw(renderer, nodeToWorld, *frame, getContentSize(), Color4B(tint, opacity), options);
}

} // namespace engine
