/*
 * Reads property-list sprite sheets and keeps their frames in one map keyed by frame name. Adding
 * a sheet resolves its path, parses it, loads its texture page through TextureCache, then turns
 * the dictionary entries into SpriteFrames once their rectangles are checked against the page. The
 * resolved paths of finished sheets are remembered, so a repeated add returns at once. Lookups
 * only read the map, so a sheet has to be added before its frames can be found.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace engine {

namespace {

// The numbers of a "{{x,y},{w,h}}" or "{x,y}" string; false unless there are exactly count, all
// finite (a NaN would pass every bounds check).
bool parseNumbers(const std::string& text, float* out, int count) {
    const char* p = text.c_str();
    int found = 0;
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves end at p when no number starts there, so stray text fails. Testing found
        // before the write keeps a surplus number from running past out: "{1,2,3}" with a count of
        // 2 fails at the 3. Numbers read before a failure stay in out.
        if (end == p || found == count || !std::isfinite(v)) return false;
        out[found++] = v;
        p = end;
    }
    return found == count;
}

// The value under the first of the names present: the two common sheet layouts name keys differently.
const PropertyList& firstOf(const PropertyList& dict, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (dict.has(name)) return dict[name];
    // With none of the names present the first is looked up anyway; frameFromDict recognises an
    // absent optional value by Type::None.
    return dict[*names.begin()];
}

// Keeps the trailing slash so a file name can be appended directly: "ui/a.plist" gives "ui/".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A page named in the metadata is taken relative to the sheet's own folder. Without a name, the
// sheet's path is used with its extension swapped: "ui/a.plist" gives "ui/a.png".
std::string pagePathFor(const PropertyList& sheet, const std::string& plistPath) {
    const std::string& name = sheet["metadata"]["textureFileName"].asString();
    if (!name.empty()) return folderOf(plistPath) + name;
    std::string page = plistPath;
    // The size is tested first because size() - 6 would wrap around for a shorter path.
    if (page.size() > 6 && page.compare(page.size() - 6, 6, ".plist") == 0) page.resize(page.size() - 6);
    return page + ".png";
}

SpriteFrame* frameFromDict(const PropertyList& dict, Texture2D* page, std::string& error) {
    float r[4], offset[2] = {0, 0}, source[2] = {0, 0};
    if (!parseNumbers(firstOf(dict, {"frame", "textureRect"}).asString(), r, 4)) {
        error = "its frame rectangle does not parse";
        return nullptr;
    }
    const bool rotated = firstOf(dict, {"rotated", "textureRotated"}).asBool();
    // The rectangle gives the size as shown, while a rotated picture is stored with its sides
    // swapped: {{10,20},{30,50}} rotated covers 50 by 30 pixels, so the page must reach at least x
    // 60 and y 50.
    const float storedW = rotated ? r[3] : r[2], storedH = rotated ? r[2] : r[3];
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + storedW > page->getPixelsWide() ||
        r[1] + storedH > page->getPixelsHigh()) {
        error = "its frame rectangle lies outside the page";
        return nullptr;
    }
    // Offset and source size may be missing and then stay zero, but one that is present and does
    // not parse rejects the whole frame.
    const PropertyList& offsetValue = firstOf(dict, {"offset", "spriteOffset"});
    const PropertyList& sourceValue = firstOf(dict, {"sourceSize", "spriteSourceSize"});
    if ((offsetValue.getType() != PropertyList::Type::None &&
         !parseNumbers(offsetValue.asString(), offset, 2)) ||
        (sourceValue.getType() != PropertyList::Type::None &&
         !parseNumbers(sourceValue.asString(), source, 2))) {
        error = "its offset or source size does not parse";
        return nullptr;
    }
    return SpriteFrame::create(page, Rect(r[0], r[1], r[2], r[3]), rotated, Vec2(offset[0], offset[1]),
                               Size(source[0], source[1]));
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistName);
    if (path.empty()) {
        log("SpriteFrameCache: no sprite sheet named '%s'", plistName.c_str());
        return false;
    }
    // Resolved paths are compared, so two names leading to the same file count as one sheet.
    if (_loadedSheets.count(path)) return true;

    PropertyList sheet;
    std::string error;
    if (!sheet.parse(FileUtils::getInstance().getStringFromFile(path), error)) {
        log("SpriteFrameCache: sprite sheet '%s' is malformed: %s", plistName.c_str(), error.c_str());
        return false;
    }
    const PropertyList& frames = sheet["frames"];
    if (!frames.isDict()) {
        log("SpriteFrameCache: sprite sheet '%s' has no frames dictionary", plistName.c_str());
        return false;
    }
    // The page has to load before any frame is built, since its size bounds their rectangles.
    Texture2D* page = TextureCache::getInstance().addImage(pagePathFor(sheet, path));
    if (!page) {
        log("SpriteFrameCache: the page of sprite sheet '%s' does not load", plistName.c_str());
        return false;
    }
    for (size_t i = 0; i < frames.keys().size(); ++i) {
        const std::string& name = frames.keys()[i];
        // A name already in the map is overwritten, so the sheet added last wins.
        if (SpriteFrame* frame = frameFromDict(frames.items()[i], page, error))
            _frames[name] = frame;
        else
            log("SpriteFrameCache: frame '%s' of '%s' skipped: %s", name.c_str(), plistName.c_str(),
                error.c_str());
    }
    // Reached even when single frames were skipped, so those are not tried again until
    // removeSpriteFrames. The failures above return earlier and leave the sheet open to another
    // attempt.
    _loadedSheets.insert(path);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second.get();
    log("SpriteFrameCache: no sprite frame named '%s'", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistName) const {
    return _loadedSheets.count(FileUtils::getInstance().fullPathForFilename(plistName)) > 0;
}

// Both containers are emptied together: a path left in _loadedSheets would make
// addSpriteFramesWithFile return true without putting the frames back.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _loadedSheets.clear();
}

} // namespace engine
