#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A parsed text BMFont (".fnt") file with its page textures. Shared by every label of the font.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        Rect rect; // in the page, origin top-left
        float xOffset = 0.0f;
        float yOffset = 0.0f;
        float xAdvance = 0.0f;
        int page = 0;
    };

    // A page picture: its own file, or a frame of a sheet loaded before the font (the page's path
    // as the frame's name), so labels batch with that sheet.
    struct Page {
        RefPtr<Texture2D> texture;
        // Where the page's top-left pixel lies in the texture.
        Vec2 origin;
    };

    // The cached configuration of the file; null (and a logged error) when it does not load.
    static BMFontConfiguration* getOrLoad(const std::string& fntFile);
    static void purgeCache();

    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    const Glyph* findGlyph(uint32_t codePoint) const;
    float getKerning(uint32_t first, uint32_t second) const;
    const Page* getPage(int page) const;

private:
    BMFontConfiguration() = default;
    // folder: where the file lies, as found; nameFolder: as it was asked for (sheet frames are
    // named by asset paths).
    bool initWithFile(const std::string& path, const std::string& nameFolder);
    bool parseLine(const std::string& line, const std::string& folder, const std::string& nameFolder,
                   std::string& error);
    static bool pageFromSheet(const std::string& name, Page& page);

    float _lineHeight = 0.0f;
    float _base = 0.0f;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, float> _kernings;
    std::vector<Page> _pages;
};

} // namespace engine
