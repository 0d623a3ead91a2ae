/*
 * Reads BMFont text descriptions into glyph boxes, pair kernings and page textures, and shares
 * each loaded font through one table keyed by its resolved path. getOrLoad answers from that table
 * or builds a new object, whose initWithFile hands the text line by line to parseLine. A page is
 * taken from a sprite frame when one fits, otherwise from an image in the font file's folder. The
 * lookups read what parsing stored. A font that fails to load never enters the table, so the next
 * request tries the file again.
 */
#include "engine/render/BMFontConfiguration.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

std::unordered_map<std::string, RefPtr<BMFontConfiguration>>& cache() {
    static std::unordered_map<std::string, RefPtr<BMFontConfiguration>> configurations;
    return configurations;
}

// The key=value pairs of one line after its tag; quoted values may hold spaces.
std::unordered_map<std::string, std::string> attributesOf(const std::string& line, size_t from) {
    std::unordered_map<std::string, std::string> attributes;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        // The key is everything up to the next '=', so trailing text without one ends the parse
        // and is dropped.
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t start = eq + 1, end;
        if (start < line.size() && line[start] == '"') {
            end = line.find('"', start + 1);
            if (end == std::string::npos) end = line.size();
            attributes[key] = line.substr(start + 1, end - start - 1);
            // With no closing quote, end is the line's size and i lands one past it, which still
            // ends the loop.
            i = end + 1;
        } else {
            end = line.find(' ', start);
            if (end == std::string::npos) end = line.size();
            attributes[key] = line.substr(start, end - start);
            i = end;
        }
    }
    return attributes;
}

// A whole-number attribute; false when it is missing or not a number.
bool number(const std::unordered_map<std::string, std::string>& attributes, const char* key, long& out) {
    auto it = attributes.find(key);
    if (it == attributes.end()) return false;
    char* end = nullptr;
    // Reading stops at the first character that is no digit: "12px" gives 12, while an empty value
    // consumes nothing and fails.
    out = std::strtol(it->second.c_str(), &end, 10);
    return end != it->second.c_str();
}

// Order counts: (65, 86) packs to 65 * 2^32 + 86, and (86, 65) is another key. The cast must come
// before the shift, since 32 bits cannot be shifted by 32.
uint64_t pairKey(uint32_t first, uint32_t second) {
    return uint64_t(first) << 32 | second;
}

} // namespace

// The pointer is borrowed from the table: a caller that keeps it past purgeCache needs a reference
// of its own.
BMFontConfiguration* BMFontConfiguration::getOrLoad(const std::string& fntFile) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
    if (path.empty()) {
        log("BMFont: no font file named '%s'", fntFile.c_str());
        return nullptr;
    }
    if (auto it = cache().find(path); it != cache().end()) return it->second.get();
    auto* config = new BMFontConfiguration();
    // The second argument is the folder as the caller wrote it: "fonts/a.fnt" gives "fonts/", and
    // a name without a slash gives "" because npos + 1 wraps to 0.
    if (!config->initWithFile(path, fntFile.substr(0, fntFile.find_last_of('/') + 1))) {
        delete config;
        return nullptr;
    }
    cache().emplace(path, config);
    config->release(); // the cache holds the only reference
    return config;
}

void BMFontConfiguration::purgeCache() {
    cache().clear();
}

bool BMFontConfiguration::initWithFile(const std::string& path, const std::string& nameFolder) {
    std::istringstream in(FileUtils::getInstance().getStringFromFile(path));
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    std::string line, error;
    bool sawCommon = false;
    for (int number = 1; std::getline(in, line); ++number) {
        // getline leaves the '\r' of a CRLF file, which would otherwise end up in the last value
        // or the tag.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        sawCommon = sawCommon || line.rfind("common ", 0) == 0;
        if (!parseLine(line, folder, nameFolder, error)) {
            log("BMFont: '%s' line %d: %s", path.c_str(), number, error.c_str());
            return false;
        }
    }
    // An empty text runs no line at all and is refused here.
    if (!sawCommon || _pages.empty()) {
        log("BMFont: '%s' has no %s", path.c_str(), sawCommon ? "page" : "common line");
        return false;
    }
    return true;
}

// Tags not handled here are accepted and skipped. On failure, what earlier lines stored stays in
// place, so the caller must discard the object.
bool BMFontConfiguration::parseLine(const std::string& line, const std::string& folder,
                                    const std::string& nameFolder, std::string& error) {
    const size_t space = line.find(' ');
    const std::string tag = line.substr(0, space);
    const auto a = attributesOf(line, space == std::string::npos ? line.size() : space);
    long v[8];
    if (tag == "common") {
        if (!number(a, "lineHeight", v[0]) || !number(a, "base", v[1])) {
            error = "common line without lineHeight and base";
            return false;
        }
        _lineHeight = float(v[0]);
        _base = float(v[1]);
    } else if (tag == "page") {
        auto file = a.find("file");
        if (!number(a, "id", v[0]) || v[0] < 0 || v[0] > 255 || file == a.end()) {
            error = "page line without id and file";
            return false;
        }
        Page page;
        // Sheet frames are looked up under the folder the caller asked with, image files under the
        // resolved one.
        if (!pageFromSheet(nameFolder + file->second, page))
            page.texture = TextureCache::getInstance().addImage(folder + file->second);
        if (!page.texture) {
            error = "page '" + file->second + "' does not load";
            return false;
        }
        // Ids may come in any order or with gaps: id 3 first makes four slots, and 0 to 2 stay
        // without a texture until their own lines arrive. The limit of 255 above bounds this
        // growth.
        if (size_t(v[0]) >= _pages.size()) _pages.resize(v[0] + 1);
        _pages[v[0]] = page;
    } else if (tag == "char") {
        static const char* keys[] = {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"};
        for (int i = 0; i < 8; ++i)
            if (!number(a, keys[i], v[i])) {
                error = std::string("char line without ") + keys[i];
                return false;
            }
        // The page attribute is optional; without it the glyph is on page 0. The number is not
        // checked against the loaded pages here, getPage does that.
        long page = 0;
        number(a, "page", page);
        _glyphs[uint32_t(v[0])] = Glyph{Rect(float(v[1]), float(v[2]), float(v[3]), float(v[4])), float(v[5]),
                                        float(v[6]), float(v[7]), int(page)};
    } else if (tag == "kerning") {
        if (!number(a, "first", v[0]) || !number(a, "second", v[1]) || !number(a, "amount", v[2])) {
            error = "kerning line without first, second and amount";
            return false;
        }
        _kernings[pairKey(uint32_t(v[0]), uint32_t(v[1]))] = float(v[2]);
    }
    return true;
}

const BMFontConfiguration::Glyph* BMFontConfiguration::findGlyph(uint32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    auto it = _kernings.find(pairKey(first, second));
    return it == _kernings.end() ? 0.0f : it->second;
}

// Null for a number out of range and also for a slot that a gap in the ids left empty.
const BMFontConfiguration::Page* BMFontConfiguration::getPage(int page) const {
    return page >= 0 && size_t(page) < _pages.size() && _pages[page].texture ? &_pages[page] : nullptr;
}

// Fills page only when it returns true, so the caller can fall back to an image file.
bool BMFontConfiguration::pageFromSheet(const std::string& name, Page& page) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (!frames.hasSpriteFrame(name)) return false;
    SpriteFrame* frame = frames.getSpriteFrameByName(name);
    // Glyph boxes are in the page's own pixels: a turned frame cannot hold it.
    if (frame->isRotated()) return false;
    const Rect trim = frame->getTrimmedRect();
    const Rect& stored = frame->getRect();
    // Trimmed margins are part of the page: its top-left lies up and left of the stored pixels.
    const float top = frame->getOriginalSize().height - trim.getMaxY();
    page.texture = frame->getTexture();
    page.origin = Vec2(stored.origin.x - trim.getMinX(), stored.origin.y - top);
    return true;
}

} // namespace engine
