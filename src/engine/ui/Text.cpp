#include "engine/ui/Text.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace engine {

namespace {

// Where the default font is looked for: the game's own, then fonts every desktop or phone has.
std::string& defaultFontOverride() {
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
    defaultFontOverride() = fontFile;
}

std::string Text::getDefaultFontFile() {
    if (!defaultFontOverride().empty()) return defaultFontOverride();
    for (const char* name : kDefaultFonts)
        if (FileUtils::getInstance().isFileExist(name)) return name;
    return kDefaultFonts[0];
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* label = new Text();
    return autoreleaseIf(label, label->init(text, fontFile, fontSize));
}

bool Text::init(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!Widget::init()) return false;
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    rebuild();
    return true;
}

void Text::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    rebuild();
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
    // The main label is the last one: outline and shadow sit behind it.
    if (!_labels.empty()) _labels.back()->setColor(color);
}

void Text::setHorizontalAlignment(TextHAlignment alignment) {
    _hAlign = alignment;
    rebuild();
}

void Text::setVerticalAlignment(VAlignment alignment) {
    _vAlign = alignment;
    rebuild();
}

void Text::setBoxSize(const Size& size) {
    _area = size;
    rebuild();
}

void Text::setOutline(const Color3B& color, float size) {
    _outlineColor = color;
    _outlineSize = std::max(0.0f, size);
    rebuild();
}

void Text::setShadow(const Color4B& color, const Vec2& offset) {
    _shadowColor = color;
    _shadowOffset = offset;
    rebuild();
}

void Text::clearEffects() {
    _outlineSize = 0.0f;
    _shadowColor.reset();
    rebuild();
}

Label* Text::makeLabel(const Color3B& color, uint8_t opacity, const Vec2& offset, int z) {
    const std::string font = _fontFile.empty() ? getDefaultFontFile() : _fontFile;
    Label* label = Label::createWithTTF(_text, font, _fontSize, _area.width, _hAlign);
    if (!label) return nullptr;
    label->setColor(color);
    label->setOpacity(opacity);
    label->setPosition(offset);
    addChild(label, z);
    _labels.push_back(label);
    return label;
}

void Text::rebuild() {
    for (Label* label : _labels)
        removeChild(label);
    _labels.clear();
    if (_shadowColor)
        makeLabel(Color3B(_shadowColor->r, _shadowColor->g, _shadowColor->b), _shadowColor->a, _shadowOffset,
                  -2);
    if (_outlineSize > 0.0f)
        for (const auto& d : kOutlineDirections)
            makeLabel(_outlineColor, 255, Vec2(d[0], d[1]) * _outlineSize, -1);
    Label* main = makeLabel(_textColor, 255, Vec2::ZERO, 0);
    if (!main) {
        log("Text: \"%s\" cannot be shown: the font does not load", _text.c_str());
        setContentSize(_area);
        return;
    }
    const Size textSize = main->getContentSize();
    const Size box(_area.width > 0 ? _area.width : textSize.width,
                   _area.height > 0 ? _area.height : textSize.height);
    setContentSize(box);
    const float y = _vAlign == VAlignment::Top      ? box.height - textSize.height * 0.5f
                    : _vAlign == VAlignment::Bottom ? textSize.height * 0.5f
                                                    : box.height * 0.5f;
    const Vec2 centre(box.width * 0.5f, _area.height > 0 ? y : box.height * 0.5f);
    for (Label* label : _labels)
        label->setPosition(centre + label->getPosition());
}

} // namespace engine
