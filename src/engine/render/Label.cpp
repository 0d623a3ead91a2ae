#include "engine/render/Label.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Image.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace engine {

namespace {

// Open TrueType fonts by file, size and outline width. SDL_ttf reads the font lazily, so the bytes
// stay with it. Each outline width has a font of its own because changing a font's outline throws
// away its cache of rendered glyphs, which would make every text change render every glyph afresh.
// Closed at exit with the cache (SDL_ttf is never shut down before).
struct OpenFont {
    std::vector<uint8_t> bytes;
    TTF_Font* font = nullptr;
    ~OpenFont() {
        if (font) TTF_CloseFont(font);
    }
};

TTF_Font* openFont(const std::string& path, int size, int outline) {
    static std::map<std::tuple<std::string, int, int>, std::unique_ptr<OpenFont>> fonts;
    auto& entry = fonts[{path, size, outline}];
    if (entry) return entry->font;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Label: TrueType support does not start: %s", TTF_GetError());
        return nullptr;
    }
    auto open = std::make_unique<OpenFont>();
    open->bytes = FileUtils::getInstance().getDataFromFile(path);
    if (!open->bytes.empty())
        open->font = TTF_OpenFontRW(SDL_RWFromConstMem(open->bytes.data(), int(open->bytes.size())), 1, size);
    if (!open->font) {
        log("Label: font '%s' does not load: %s", path.c_str(), TTF_GetError());
        fonts.erase({path, size, outline});
        return nullptr;
    }
    TTF_SetFontOutline(open->font, outline);
    entry = std::move(open);
    return entry->font;
}

// The most a label lays out: many screens of text. SDL_ttf's wrapped rendering copies its text onto
// the stack and grows its picture with every line, so a longer text (a hostile level's message,
// say) is cut here, at a character boundary, before any of it is measured or rendered.
constexpr size_t kMaxTextBytes = 2048;
constexpr size_t kMaxLines = 64;

// The end of the part of text a label shows: at most kMaxTextBytes bytes and kMaxLines lines.
size_t shownLength(const std::string& text) {
    size_t end = std::min(text.size(), kMaxTextBytes);
    size_t lines = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        if (++lines > kMaxLines) end = i;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i; // one break
    }
    // Never inside a UTF-8 sequence: its continuation bytes are 10xxxxxx.
    while (end > 0 && end < text.size() && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

// Decodes UTF-8; malformed bytes come out as U+FFFD so one bad byte never hides the rest.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = uint8_t(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = cp << 6 | (uint8_t(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Texts written on Windows or by the level files break lines with "\r\n": one break, as a lone "\r".
std::string withNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

float alignedX(TextHAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
    case TextHAlignment::Center:
        return (boxWidth - lineWidth) * 0.5f;
    case TextHAlignment::Right:
        return boxWidth - lineWidth;
    default:
        return 0.0f;
    }
}

// SDL_ttf's wrap width for a box of width (0: no box), grown by the outline on both sides.
Uint32 wrapLength(float width, int outline) {
    return Uint32(width > 0.0f ? width + 2.0f * float(outline) : 0.0f);
}

// The size of the picture a text that stays on one line renders to, with no glyph drawn; false for
// a text that wraps or breaks.
bool measureLine(TTF_Font* font, const std::string& text, Uint32 wrap, Size& size) {
    int w = 0, h = 0;
    if (text.find('\n') != std::string::npos || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return false;
    if (w <= 0 || h <= 0 || (wrap > 0 && Uint32(w) >= wrap)) return false;
    size = Size(float(w), float(h));
    return true;
}

// The text rendered white (with outline pixels outline units wide, the font's own). False (logged)
// when SDL_ttf cannot render it.
bool renderText(TTF_Font* font, const std::string& text, int outline, float width, Image& image) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    Surface rendered(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    wrapLength(width, outline)),
                     SDL_FreeSurface);
    Surface rgba(rendered ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                 SDL_FreeSurface);
    if (!rgba) {
        log("Label: cannot render \"%s\": %s", text.c_str(), TTF_GetError());
        return false;
    }
    PixelBuffer pixels(size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(rgba->w) * 4,
                    &pixels[size_t(y) * rgba->w * 4]);
    image.initWithPixels(rgba->w, rgba->h, std::move(pixels));
    return true;
}

} // namespace

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment alignment) {
    auto* label = new Label();
    return autoreleaseIf(label, label->initWithBMFont(fntFile, text, alignment));
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, float width,
                            TextHAlignment alignment) {
    auto* label = new Label();
    return autoreleaseIf(label, label->initWithTTF(text, fontFile, fontSize, width, alignment));
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment) {
    _bmFont = BMFontConfiguration::getOrLoad(fntFile);
    if (!_bmFont || !Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _alignment = alignment;
    setString(text);
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, float width,
                        TextHAlignment alignment) {
    _ttfPath = FileUtils::getInstance().fullPathForFilename(fontFile);
    // Beyond this a font size is a broken layout, and SDL_ttf would try to make a gigantic picture.
    constexpr float kLargestFontSize = 1024.0f;
    _ttfSize = int(std::lround(std::clamp(fontSize, 1.0f, kLargestFontSize)));
    if (_ttfPath.empty()) log("Label: no font file named '%s'", fontFile.c_str());
    if (_ttfPath.empty() || !openFont(_ttfPath, _ttfSize, 0) || !Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _width = std::max(0.0f, width);
    _alignment = alignment;
    setString(text);
    return true;
}

void Label::setString(const std::string& text) {
    const size_t shown = shownLength(text);
    if (shown < text.size())
        log("Label: a text of %zu bytes is cut to its first %zu (at most %zu bytes and %zu lines are shown)",
            text.size(), shown, kMaxTextBytes, kMaxLines);
    const std::string bounded = text.substr(0, shown);
    if (bounded == _text && !_pieces.empty()) return;
    _text = bounded;
    layout();
}

void Label::setAlignment(TextHAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    layout();
}

void Label::layout() {
    _pieces.clear();
    if (_bmFont) {
        layoutBMFont();
        addBitmapOutline();
    } else if (!_ttfPath.empty()) {
        layoutTTF();
    }
    addShadow();
}

void Label::layoutBMFont() {
    struct Placed {
        Piece piece;
        size_t line;
    };
    std::vector<Placed> placed;
    std::vector<float> lineWidths(1, 0.0f);
    uint32_t previous = 0;
    int missing = 0;
    for (uint32_t cp : decodeUtf8(withNewlines(_text))) {
        if (cp == '\n') {
            lineWidths.push_back(0.0f);
            previous = 0;
            continue;
        }
        const BMFontConfiguration::Glyph* glyph = _bmFont->findGlyph(cp);
        const BMFontConfiguration::Page* page = glyph ? _bmFont->getPage(glyph->page) : nullptr;
        if (!page) {
            ++missing;
            continue;
        }
        float& pen = lineWidths.back();
        pen += _bmFont->getKerning(previous, cp);
        previous = cp;
        // y is measured down from the line's top for now; flipped once the height is known.
        Piece piece;
        piece.rect =
            Rect(pen + glyph->xOffset, glyph->yOffset, glyph->rect.size.width, glyph->rect.size.height);
        const float tw = float(page->texture->getPixelsWide()), th = float(page->texture->getPixelsHigh());
        const float x = page->origin.x + glyph->rect.getMinX(), y = page->origin.y + glyph->rect.getMinY();
        const float u0 = x / tw, u1 = (x + glyph->rect.size.width) / tw;
        const float v0 = y / th, v1 = (y + glyph->rect.size.height) / th;
        piece.texCoords = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u0, v0}, Vec2{u1, v0}};
        piece.texture = page->texture.get();
        placed.push_back({piece, lineWidths.size() - 1});
        pen += glyph->xAdvance;
    }
    if (missing) log("Label: %d characters of \"%s\" are not in the font", missing, _text.c_str());

    const float lineHeight = _bmFont->getLineHeight();
    const float width = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float height = lineHeight * float(lineWidths.size());
    for (Placed& p : placed) {
        Rect& r = p.piece.rect;
        r.origin.x += alignedX(_alignment, width, lineWidths[p.line]);
        r.origin.y = height - float(p.line) * lineHeight - r.origin.y - r.size.height;
        _pieces.push_back(p.piece);
    }
    setContentSize(Size(width, height));
}

Label::Piece Label::placeTTF(Image* image, const Size& size, const Vec2& origin, bool ownColor,
                             const Color4B& color) {
    Piece piece;
    piece.rect = Rect(origin, size);
    piece.ownColor = ownColor;
    piece.color = color;
    // On a shared page when it fits, so texts batch together; a giant text gets its own texture.
    TextAtlas& atlas = TextAtlas::getInstance();
    if (RefPtr<TextAtlas::Slot> slot =
            image ? atlas.place(*image) : atlas.reserve(int(size.width), int(size.height))) {
        const Rect& r = slot->getRect();
        const float page = float(TextAtlas::kPageSize);
        const float u0 = r.getMinX() / page, u1 = r.getMaxX() / page;
        const float v0 = r.getMinY() / page, v1 = r.getMaxY() / page;
        piece.texCoords = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u0, v0}, Vec2{u1, v0}};
        piece.texture = slot->getPage();
        _ttfSlots.push_back(slot);
        return piece;
    }
    RefPtr<Texture2D> own = image ? Texture2D::createWithImage(*image)
                                  : Texture2D::createWithSize(int(size.width), int(size.height));
    piece.texCoords = {Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{1, 0}};
    piece.texture = own.get();
    _ttfTextures.push_back(own);
    return piece;
}

void Label::layoutTTF() {
    _ttfTextures.clear();
    _ttfSlots.clear();
    TTF_Font* font = openFont(_ttfPath, _ttfSize, 0);
    TTF_Font* outlineFont = _outlineSize > 0 ? openFont(_ttfPath, _ttfSize, _outlineSize) : nullptr;
    setContentSize(Size(_width, 0.0f));
    if (!font || _text.empty()) return;
    const std::string shown = withNewlines(_text);
    static const int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, kAlign[int(_alignment)]);
    if (outlineFont) TTF_SetFontWrappedAlign(outlineFont, kAlign[int(_alignment)]);
    // Without a GL context a texture keeps only its size, so a one-line text is measured instead of
    // rendered (the measure is the size of the picture) and takes its room on the page all the same.
    Size textSize, outlineSize;
    const bool measured =
        !Texture2D::isUploadEnabled() && measureLine(font, shown, wrapLength(_width, 0), textSize) &&
        (!outlineFont || measureLine(outlineFont, shown, wrapLength(_width, _outlineSize), outlineSize));
    Image text, outline;
    bool outlined = outlineFont && measured;
    if (!measured) {
        if (!renderText(font, shown, 0, _width, text)) return;
        outlined = outlineFont && renderText(outlineFont, shown, _outlineSize, _width, outline);
        textSize = Size(float(text.getWidth()), float(text.getHeight()));
        outlineSize = Size(float(outline.getWidth()), float(outline.getHeight()));
    }
    // The outline image is the text image grown by the outline on every side.
    const float border = outlined ? float(_outlineSize) : 0.0f;
    const Size box(textSize.width + 2.0f * border, textSize.height + 2.0f * border);
    const float width = _width > 0.0f ? _width : box.width;
    const float left = alignedX(_alignment, width, box.width);
    if (outlined)
        _pieces.push_back(
            placeTTF(measured ? nullptr : &outline, outlineSize, Vec2(left, 0.0f), true, _outlineColor));
    _pieces.push_back(
        placeTTF(measured ? nullptr : &text, textSize, Vec2(left + border, border), false, Color4B()));
    setContentSize(Size(width, box.height));
}

void Label::addBitmapOutline() {
    if (_outlineSize <= 0) return;
    // Eight copies around the glyphs, the diagonals pulled in so the border is about round.
    const float side = float(_outlineSize), corner = side * 0.7071f;
    addCopiesBehind({{side, 0},
                     {-side, 0},
                     {0, side},
                     {0, -side},
                     {corner, corner},
                     {-corner, corner},
                     {corner, -corner},
                     {-corner, -corner}},
                    _outlineColor);
}

void Label::addShadow() {
    if (_shadowColor.a != 0) addCopiesBehind({_shadowOffset}, _shadowColor);
}

void Label::addCopiesBehind(const std::vector<Vec2>& offsets, const Color4B& color) {
    std::vector<Piece> copies;
    for (const Vec2& offset : offsets) {
        for (const Piece& piece : _pieces) {
            Piece copy = piece;
            copy.rect.origin += offset;
            copy.ownColor = true;
            copy.color = color;
            copies.push_back(copy);
        }
    }
    _pieces.insert(_pieces.begin(), copies.begin(), copies.end());
}

void Label::enableOutline(const Color4B& color, int size) {
    _outlineColor = color;
    _outlineSize = std::max(0, size);
    layout();
}

void Label::enableShadow(const Color4B& color, const Vec2& offset) {
    _shadowColor = color;
    _shadowOffset = offset;
    layout();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    const Color4B textColor(getDisplayedColor(), opacity);
    for (const Piece& piece : _pieces) {
        const Color4B color = piece.ownColor ? Color4B(piece.color.r, piece.color.g, piece.color.b,
                                                       uint8_t(piece.color.a * opacity / 255))
                                             : textColor;
        const Rect& r = piece.rect;
        const Vec2 corners[4] = {{r.getMinX(), r.getMinY()},
                                 {r.getMaxX(), r.getMinY()},
                                 {r.getMinX(), r.getMaxY()},
                                 {r.getMaxX(), r.getMaxY()}};
        Quad quad;
        for (int i = 0; i < 4; ++i)
            quad.corners[i] =
                Vertex{nodeToWorld.apply(corners[i]), piece.texCoords[i].x, piece.texCoords[i].y, color};
        renderer.drawQuad(quad, piece.texture, BlendMode::Normal);
    }
}

} // namespace engine
