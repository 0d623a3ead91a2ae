#pragma once

#include <cairo.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

// The small pictures particles are drawn with (soft dots, sparkles, confetti, candy splinters), painted with
// Cairo from a shape name and a size so that they stay in one place with the emitters that use them.
class ParticleTextures {
public:
    struct Texture {
        std::string output; // asset name, e.g. "effect/particle/tex_glow.png"
        std::string shape;
        int size = 0;
    };

    // Reads {"textures": [{"output", "shape", "size"}, ...]}; problems go to errors.
    static std::vector<Texture> read(const rapidjson::Value& doc, std::vector<std::string>& errors);
    static bool write(const Texture& texture, const std::string& path);
    // Paints the picture onto a cleared texture.size x texture.size surface (the sheet tool packs
    // the same pictures onto the effects' page).
    static void paint(cairo_t* cr, const Texture& texture);
};
