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
    if (auto it = _textures.find(path); it != _textures.end()) return it->second.get();
    Texture2D* texture = Texture2D::isUploadEnabled() ? decode(path) : measure(path);
    if (texture) _textures.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::decode(const std::string& path) {
    Image image;
    return image.initWithFile(path, true) ? Texture2D::createWithImage(image) : nullptr;
}

Texture2D* TextureCache::measure(const std::string& path) {
    uint8_t head[33] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    PngReader::Header header;
    if (in.gcount() == sizeof head && PngReader::readHeader(head, sizeof head, header))
        return Texture2D::createWithSize(header.width, header.height);
    // Not a PNG: JPEG and the rest are rare enough to decode in full.
    return decode(path);
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(FileUtils::getInstance().fullPathForFilename(name));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

} // namespace engine
