#pragma once

#include "engine/render/BatchRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <string>
#include <vector>

namespace testsupport {

// The name a batch's texture is known by, for failure messages: a sheet page or picture the
// screens draw from, else its size (text pages).
inline std::string textureName(const engine::Texture2D* texture) {
    if (!texture) return "solid";
    for (const char* name :
         {"images/plist/img_candy.png", "images/plist/img_mapnav.png", "images/plist/img_tex_map.png",
          "images/plist/img_UI.png", "images/plist/map.png", "images/img_game_board.png",
          "images/img_game_candy.png", "images/background/bg_game.jpg", "Font/fnt_common.png"})
        if (engine::TextureCache::getInstance().getTextureForKey(name) == texture) return name;
    return std::to_string(texture->getPixelsWide()) + "x" + std::to_string(texture->getPixelsHigh());
}

// Counts batches as the GL renderer would make them and remembers what each one drew.
class RecordingRenderer : public engine::BatchRenderer {
public:
    std::string batches;

protected:
    void submit(const std::vector<engine::Vertex>& v, const engine::Texture2D* t) override {
        int additive = 0;
        for (size_t i = 0; i < v.size(); i += 4)
            additive += v[i].additive > 0.0f;
        batches += "  " + std::to_string(v.size() / 4) + " quads, " + textureName(t) +
                   (additive ? " (" + std::to_string(additive) + " additive)\n" : "\n");
    }
    void applyClip(const std::vector<ClipLevel>&, bool) override { batches += "  clip\n"; }
    void onBeginFrame() override { batches.clear(); }
};

} // namespace testsupport
