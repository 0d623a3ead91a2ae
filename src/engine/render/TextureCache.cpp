#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Image.h"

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
    Image image;
    if (!image.initWithFile(path)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture) _textures.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(FileUtils::getInstance().fullPathForFilename(name));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

} // namespace engine
