#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>

namespace engine {

// Textures by resolved file path, so every sprite of a picture shares one GPU texture (which is
// what lets the renderer batch them).
class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of a PNG or JPEG file found through the asset search paths; null (and a logged
    // error) when it is missing or unreadable. Failures are not cached, so a later fix is seen.
    // Without a GL context PNG pictures are not decoded: their header gives the size.
    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeAllTextures();
    // Lets go of every texture nothing but the cache holds (the pictures of screens that are
    // gone); returns how many bytes that frees. A later addImage loads such a picture again.
    size_t removeUnusedTextures();

private:
    TextureCache() = default;
    static Texture2D* decode(const std::string& path);
    static Texture2D* measure(const std::string& path);

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

} // namespace engine
