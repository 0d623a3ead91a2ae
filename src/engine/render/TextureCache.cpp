/*
 * Loads pictures once and hands out the same texture for each later request of the same resolved
 * path. With uploads on, a miss decodes the file; with them off, measure reads just the size from
 * a PNG or JPEG header and decodes only what it cannot recognise. The map holds a counted
 * reference to each texture, which is how removeUnusedTextures tells whether anyone else still
 * uses it.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PngReader.h"

#include <fstream>

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        log("TextureCache: no picture named '%s'", name.c_str());
        return nullptr;
    }
    // The resolved path is the key, so different names for one file share a texture.
    if (auto it = _textures.find(path); it != _textures.end()) return it->second.get();
    Texture2D* texture = Texture2D::isUploadEnabled() ? decode(path) : measure(path);
    if (texture) _textures.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::decode(const std::string& path) {
    Image image;
    return image.initWithFile(path, true) ? Texture2D::createWithImage(image) : nullptr;
}

namespace {

// The size in a JPEG's frame header (the first SOF marker), walking the marker segments from the
// start of the file; false when the file is not a JPEG or has no frame header.
bool readJpegSize(std::ifstream& in, int& width, int& height) {
    auto byte = [&in] { return in.get(); };
    // The caller's read of the first bytes may have hit the end of a short file; the failed state
    // has to be cleared or the seek would not work.
    in.clear();
    in.seekg(0);
    if (byte() != 0xFF || byte() != 0xD8) return false;
    while (in) {
        int marker = byte();
        if (marker != 0xFF) return false;
        // A marker may be preceded by extra 0xFF fill bytes; the end of the file gives -1 and ends
        // the loop.
        while (marker == 0xFF)
            marker = byte();
        // These markers stand alone, with no length field after them.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        const int length = (byte() << 8) | byte();
        if (length < 2 || !in) return false;
        // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), hold precision, height and width.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            byte();
            height = (byte() << 8) | byte();
            width = (byte() << 8) | byte();
            return bool(in) && width > 0 && height > 0;
        }
        // The length counts its own two bytes, which are already read: a length of 16 leaves 14 to
        // skip.
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

} // namespace

Texture2D* TextureCache::measure(const std::string& path) {
    uint8_t head[33] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    PngReader::Header header;
    // A file shorter than the buffer is not tried as a PNG and goes on to the JPEG test.
    if (in.gcount() == sizeof head && PngReader::readHeader(head, sizeof head, header))
        return Texture2D::createWithSize(header.width, header.height);
    int width = 0, height = 0;
    if (readJpegSize(in, width, height)) return Texture2D::createWithSize(width, height);
    // Neither: rare enough to decode in full.
    return decode(path);
}

// Looks up without loading, so a picture that was never added gives null.
Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(FileUtils::getInstance().fullPathForFilename(name));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

size_t TextureCache::removeUnusedTextures() {
    size_t freed = 0;
    std::erase_if(_textures, [&freed](const auto& entry) {
        const Texture2D* texture = entry.second.get();
        // A count of 1 is the cache's own reference; anything higher means another holder, and the
        // texture stays.
        if (!texture || texture->getReferenceCount() > 1) return false;
        // Four bytes a pixel, as in Texture2D's total: a 512 by 256 picture counts 524288.
        freed += size_t(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
        return true;
    });
    return freed;
}

} // namespace engine
