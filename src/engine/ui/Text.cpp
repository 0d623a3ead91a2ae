/*
 * Shows a string through a child Label, which rebuild makes from the stored settings and
 * placeLabel positions while setting the widget's size. Changes of font, font size or box make a
 * new label, whereas text, colour and alignment are passed on to the existing one. Outline and
 * shadow are plain settings read at drawing time, when visit draws the same label several times
 * before the normal pass. The label is null when its font does not load, so methods that use it
 * test for that first.
 */
#include "engine/ui/Text.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

// Where the default font is looked for: the game's own, then fonts every desktop or phone has.
std::string& defaultFontOverride() {
    // A static inside the function is built on first use, so the name can be set even during
    // static initialization.
    static std::string name;
    return name;
}

constexpr const char* kDefaultFonts[] = {
    "Font/default.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/system/fonts/Roboto-Bold.ttf",
    "/system/fonts/DroidSans-Bold.ttf",
};

// Eight directions, so an outline of any width reads as a rim around the glyphs.
constexpr float kOutlineDirections[8][2] = {{1, 0},
                                            {-1, 0},
                                            {0, 1},
                                            {0, -1},
                                            {0.7071f, 0.7071f},
                                            {-0.7071f, 0.7071f},
                                            {0.7071f, -0.7071f},
                                            {-0.7071f, -0.7071f}};

} // namespace

void Text::setDefaultFontFile(const std::string& fontFile) {
    // Existing labels keep their font: the default is read when a label is rebuilt.
    defaultFontOverride() = fontFile;
}

std::string Text::getDefaultFontFile() {
    if (!defaultFontOverride().empty()) return defaultFontOverride();
    // Found once per set of search paths: every label of a screen asks.
    static std::vector<std::string> searchedPaths;
    static std::string found;
    const std::vector<std::string>& paths = FileUtils::getInstance().getSearchPaths();
    // The search runs again when the search paths change, since a new path may bring the game's
    // own font.
    if (!found.empty() && paths == searchedPaths) return found;
    searchedPaths = paths;
    // Stays the answer when none of the files exists, so the result is never empty and the search
    // is not repeated for every label.
    found = kDefaultFonts[0];
    for (const char* name : kDefaultFonts)
        if (FileUtils::getInstance().isFileExist(name)) {
            found = name;
            break;
        }
    return found;
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                   TextHAlignment alignment) {
    auto* label = new Text();
    return autoreleaseIf(label, label->init(text, fontFile, fontSize, box, alignment));
}

bool Text::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                TextHAlignment alignment) {
    if (!Widget::init()) return false;
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _area = box;
    _hAlign = alignment;
    // A font that does not load does not fail init: the widget exists, without a label.
    rebuild();
    return true;
}

void Text::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    // Without a label, new text is a fresh chance to load the font. The same text returns above
    // and does not try again.
    if (!_label) return rebuild();
    _label->setString(text);
    placeLabel();
}

void Text::setFontFile(const std::string& fontFile) {
    _fontFile = fontFile;
    rebuild();
}

void Text::setFontSize(float size) {
    _fontSize = size;
    rebuild();
}

void Text::setTextColor(const Color3B& color) {
    _textColor = color;
    if (_label) _label->setColor(color);
}

void Text::setHorizontalAlignment(TextHAlignment alignment) {
    _hAlign = alignment;
    if (!_label) return;
    _label->setAlignment(alignment);
    placeLabel();
}

void Text::setVerticalAlignment(VAlignment alignment) {
    _vAlign = alignment;
    placeLabel();
}

void Text::setBoxSize(const Size& size) {
    _area = size;
    rebuild();
}

void Text::setOutline(const Color3B& color, float size) {
    _outlineColor = color;
    // No rebuild is needed, as visit reads the size each time. A negative size counts as no
    // outline.
    _outlineSize = std::max(0.0f, size);
}

void Text::setShadow(const Color4B& color, const Vec2& offset) {
    // Giving the optional a value is what turns the shadow on, and clearEffects resets it.
    _shadowColor = color;
    _shadowOffset = offset;
}

void Text::clearEffects() {
    _outlineSize = 0.0f;
    _shadowColor.reset();
}

void Text::rebuild() {
    if (_label) removeChild(_label);
    const std::string font = _fontFile.empty() ? getDefaultFontFile() : _fontFile;
    // The box width is the label's wrapping width, so a new box needs a new label. A failure
    // stores null here, which also drops the pointer to the label removed above.
    _label = Label::createWithTTF(_text, font, _fontSize, _area.width, _hAlign);
    if (!_label) {
        log("Text: \"%s\" cannot be shown: the font does not load", _text.c_str());
        // The widget still takes the size of its box, though nothing is shown.
        setContentSize(_area);
        return;
    }
    _label->setColor(_textColor);
    addChild(_label);
    placeLabel();
}

void Text::placeLabel() {
    if (!_label) return;
    const Size textSize = _label->getContentSize();
    // Each side is decided by itself: a box of 200 by 0 around text of 120 by 30 gives 200 by 30,
    // with the label at (100, 15).
    const Size box(_area.width > 0 ? _area.width : textSize.width,
                   _area.height > 0 ? _area.height : textSize.height);
    setContentSize(box);
    // y is the middle of the text: in a box 100 high, text 30 high sits at 85 for Top, 15 for
    // Bottom and 50 otherwise.
    const float y = _vAlign == VAlignment::Top      ? box.height - textSize.height * 0.5f
                    : _vAlign == VAlignment::Bottom ? textSize.height * 0.5f
                                                    : box.height * 0.5f;
    _label->setPosition(box.width * 0.5f, y);
}

void Text::drawCopy(Renderer& renderer, const AffineTransform& toWorld, const Vec2& offset,
                    const Color3B& color, uint8_t opacity) {
    _label->setColor(color);
    _label->setOpacity(opacity);
    // The offset is applied inside the widget's own space, so it scales and turns with the widget.
    _label->visit(renderer, toWorld * AffineTransform{1, 0, 0, 1, offset.x, offset.y});
}

void Text::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // The copies are drawn before Widget::visit, so hidden widgets and labels have to be ruled out
    // here as well.
    if (isVisible() && _label && _label->isVisible() && (_shadowColor || _outlineSize > 0.0f)) {
        // Later drawing covers earlier drawing, so the order is shadow, then outline, then text.
        const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
        if (_shadowColor)
            drawCopy(renderer, toWorld, _shadowOffset,
                     Color3B(_shadowColor->r, _shadowColor->g, _shadowColor->b), _shadowColor->a);
        if (_outlineSize > 0.0f)
            for (const auto& d : kOutlineDirections)
                drawCopy(renderer, toWorld, Vec2(d[0], d[1]) * _outlineSize, _outlineColor, 255);
        // The copies changed the shared label, and without this the text would appear in the
        // outline or shadow colour.
        _label->setColor(_textColor);
        _label->setOpacity(255);
    }
    Widget::visit(renderer, parentToWorld);
}

} // namespace engine
