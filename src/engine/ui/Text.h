#pragma once

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {

// A TrueType text label, optionally with an outline and a drop shadow. Without a box it is as big
// as its text; with a box (setBoxSize) the text wraps inside it and is aligned both ways.
class Text : public Widget {
public:
    enum class VAlignment { Top, Center, Bottom };

    // fontFile "" is the engine's default font; a box of zero size fits the text.
    static Text* create(const std::string& text = "", const std::string& fontFile = "",
                        float fontSize = 24.0f, const Size& box = Size::ZERO,
                        TextHAlignment alignment = TextHAlignment::Center);
    using Widget::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
              TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color3B& color);
    const Color3B& getTextColor() const { return _textColor; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(VAlignment alignment);
    // Zero size: the label fits its text.
    void setBoxSize(const Size& size);
    const Size& getBoxSize() const { return _area; }
    // size 0 removes the outline.
    void setOutline(const Color3B& color, float size);
    void setShadow(const Color4B& color, const Vec2& offset);
    void clearEffects();

    // The font used for "" (a TrueType file found through the asset paths, else a system font).
    static void setDefaultFontFile(const std::string& fontFile);
    static std::string getDefaultFontFile();

    // The outline and shadow are the label drawn again, tinted and offset, under the text.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    Text() = default;

private:
    // Makes the label anew (text, font, size, box or alignment changed).
    void rebuild();
    // Places the label in the box and takes the content size.
    void placeLabel();
    void drawCopy(Renderer& renderer, const AffineTransform& toWorld, const Vec2& offset,
                  const Color3B& color, uint8_t opacity);

    std::string _text;
    std::string _fontFile;
    float _fontSize = 24.0f;
    Color3B _textColor;
    TextHAlignment _hAlign = TextHAlignment::Center;
    VAlignment _vAlign = VAlignment::Center;
    Size _area;
    Color3B _outlineColor;
    float _outlineSize = 0.0f;
    std::optional<Color4B> _shadowColor;
    Vec2 _shadowOffset;
    Label* _label = nullptr;
};

} // namespace engine
