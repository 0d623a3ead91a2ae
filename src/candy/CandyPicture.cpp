/*
 * Chooses between a real picture and an empty node, so that callers get a node to work with even
 * when the assets are absent.
 */
#include "candy/CandyPicture.h"

#include <set>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

// Logs what is missing the first time only.
void reportOnce(const std::string& missing, const char* what) {
    static std::set<std::string> reported;
    // The insert succeeds only for a name not seen before, and the set lasts for the whole run.
    if (reported.insert(missing).second)
        engine::log("CandyPicture: %s '%s' is missing: its candies are drawn as empty nodes", what,
                    missing.c_str());
}

// A frame's sheet is the folder part of its name ("images/plist/img_candy/block_0.png").
std::string sheetOf(const std::string& frame) {
    const size_t slash = frame.rfind('/');
    return slash == std::string::npos ? frame : frame.substr(0, slash);
}

} // namespace

engine::Node* CandyPicture::createStill(const std::string& frame) {
    if (engine::SpriteFrameCache::getInstance().hasSpriteFrame(frame))
        return engine::Sprite::createWithSpriteFrameName(frame);
    // Reported by sheet, not by frame, so many frames of one absent sheet give a single message.
    reportOnce(sheetOf(frame), "the sprite sheet");
    return engine::Node::create();
}

bool CandyPicture::hasLayout(const std::string& file) {
    if (engine::FileUtils::getInstance().isFileExist(file)) return true;
    reportOnce(file, "the layout");
    return false;
}
