/*
 * Draws a push button from up to three pictures and keeps an optional title centred on it. The
 * setters store picture names, and draw picks the frame for the current state on each pass, with
 * the disabled look winning over the pressed one. While pressed, visit zooms the whole subtree, so
 * the title grows with the picture. Without slice insets the normal picture dictates the content
 * size, and setContentSize moves the title along with it.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Text.h"

namespace engine {

namespace {

// The looks drawn from the normal picture when a state has none of its own.
constexpr Color3B kPressedTint{210, 210, 210};
constexpr Color3B kDisabledTint{150, 150, 150};

// Scales each channel by tint/255, rounding down: a base of 200 under a tint of 150 gives 117.
// Opacity passes through unchanged.
Color4B tinted(const Color3B& base, const Color3B& tint, uint8_t opacity) {
    return Color4B(uint8_t(base.r * tint.r / 255), uint8_t(base.g * tint.g / 255),
                   uint8_t(base.b * tint.b / 255), opacity);
}

} // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = new Button();
    return autoreleaseIf(button, button->init(normal, pressed, disabled));
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    setNormalPicture(normal);
    setPressedPicture(pressed);
    setDisabledPicture(disabled);
    return true;
}

void Button::setNormalPicture(const std::string& name) {
    _normal.set(name);
    // Slice insets must be set before the picture for a custom size to survive; without them the
    // picture's original size replaces it.
    if (SpriteFrame* frame = _normal.get(); frame && !_insets) setContentSize(frame->getOriginalSize());
}

void Button::setPressedPicture(const std::string& name) {
    _pressed.set(name);
}

void Button::setDisabledPicture(const std::string& name) {
    _disabled.set(name);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (_title) _title->setPosition(size.width * 0.5f, size.height * 0.5f);
}

// Any title setter may come first, since each makes the label through here; getTitleText does not,
// and returns an empty string until then.
Text* Button::ensureTitle() {
    if (!_title) {
        _title = Text::create("", "", 24.0f);
        const Size& size = getContentSize();
        _title->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(_title, 1);
    }
    return _title;
}

void Button::setTitleText(const std::string& text) {
    ensureTitle()->setString(text);
}

std::string Button::getTitleText() const {
    return _title ? _title->getString() : std::string();
}

void Button::setTitleFontSize(float size) {
    ensureTitle()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle()->setTextColor(color);
}

void Button::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isHighlighted() || _pressZoom == 0.0f) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    // Zoom around the anchor: parent * N * Z == (parent * N * Z * N^-1) * N.
    const Vec2 pivot = getAnchorPointInPoints();
    const float s = 1.0f + _pressZoom;
    // The translation keeps the pivot still: with pivot.x 50 and s 1.1 it is -5, so x = 50 stays
    // at 50 while x = 100 moves to 105.
    const AffineTransform zoom{s, 0, 0, s, pivot.x * (1 - s), pivot.y * (1 - s)};
    const AffineTransform& toParent = getNodeToParentTransform();
    Widget::visit(renderer, parentToWorld * toParent * zoom * toParent.inverted());
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B& base = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    bool found = false;
    SpriteFrame* frame = _normal.get(&found);
    // A picture that was missing when its name was set gives the button its size here, once it
    // turns up.
    if (found && !_insets) setContentSize(frame->getOriginalSize());
    Color4B color(base, opacity);
    // A state without its own picture draws the normal one in its tint.
    if (!isBright()) {
        SpriteFrame* disabled = _disabled.get();
        frame = disabled ? disabled : frame;
        if (!disabled) color = tinted(base, kDisabledTint, opacity);
    } else if (isHighlighted()) {
        SpriteFrame* pressed = _pressed.get();
        frame = pressed ? pressed : frame;
        if (!pressed) color = tinted(base, kPressedTint, opacity);
    }
    // A state's own picture is drawn even when the normal one is missing; only with neither is
    // there nothing to draw.
    if (!frame) return;
    Picture::Options options;
    options.insets = _insets ? &*_insets : nullptr;
    Picture::draw(renderer, nodeToWorld, *frame, getContentSize(), color, options);
}

} // namespace engine
