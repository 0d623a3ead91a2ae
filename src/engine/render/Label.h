#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAtlas.h"
#include "engine/scene/Node.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };

// A line or block of text, from a bitmap font (".fnt") or a TrueType font. The text is drawn in
// white tinted by the node's displayed colour and opacity; lines break at "\n" (and, for TrueType
// text with a width set, where the width is reached). Anchored at its centre.
class Label : public Node {
public:
    // Null (and a logged error) when the font does not load.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::Left);
    // fontSize is in design units; a non-zero width wraps lines and fixes the content width.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                float width = 0.0f, TextHAlignment alignment = TextHAlignment::Left);

    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, float width,
                     TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return _alignment; }

    // A border of size units around the glyphs; 0 removes it. TrueType glyphs get a grown
    // rendering; bitmap glyphs (which bring a thin outline of their own) get copies in color
    // around them, for text that must read on any background.
    void enableOutline(const Color4B& color, int size);
    // A copy of the text in color, offset behind it; a zero alpha removes it.
    void enableShadow(const Color4B& color, const Vec2& offset);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;

private:
    // One textured rectangle of the laid-out text, in the label's space. Text pieces take the
    // node's colour; shadow and outline pieces have their own.
    struct Piece {
        Rect rect;
        std::array<Vec2, 4> texCoords;
        Texture2D* texture = nullptr;
        bool ownColor = false;
        Color4B color;
    };

    void layout();
    void layoutBMFont();
    void layoutTTF();
    // The rendered image on a page (or a texture of its own); a null image only takes its room.
    Piece placeTTF(Image* image, const Size& size, const Vec2& origin, bool ownColor, const Color4B& color);
    void addBitmapOutline();
    void addShadow();
    // Copies of every piece so far at each offset, drawn in color before them.
    void addCopiesBehind(const std::vector<Vec2>& offsets, const Color4B& color);

    std::string _text;
    TextHAlignment _alignment = TextHAlignment::Left;
    RefPtr<BMFontConfiguration> _bmFont;
    std::string _ttfPath;
    int _ttfSize = 0;
    float _width = 0.0f;
    std::vector<RefPtr<Texture2D>> _ttfTextures;
    std::vector<RefPtr<TextAtlas::Slot>> _ttfSlots;
    Color4B _outlineColor;
    int _outlineSize = 0;
    Color4B _shadowColor{0, 0, 0, 0};
    Vec2 _shadowOffset;
    std::vector<Piece> _pieces;
};

} // namespace engine
