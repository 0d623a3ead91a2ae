/*
 * Draws small square grey pictures for particles with Cairo and saves them as PNG files. read()
 * turns the JSON document into a list of textures and adds each problem it finds to the caller's
 * error list. paint() looks up a texture's shape in the table of painters, and write() runs
 * paint() on a fresh surface and saves it. The painters take the side length and scale with it. A
 * texture with an unknown shape or a bad size is still returned, so check the error list before
 * painting.
 */
#include "ParticleTextures.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

using Painter = std::function<void(cairo_t*, double)>;

struct Stop {
    double offset, grey, alpha;
};

// Paints (or, when fill is set, fills the current path) with a gradient of white-to-grey stops; the
// pictures stay grey so that the emitters' colours tint them.
void shade(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops, bool fill) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.grey, s.grey, s.grey, s.alpha);
    cairo_set_source(cr, pattern);
    fill ? cairo_fill(cr) : cairo_paint(cr);
    // The context holds its own reference to the source, so this drops the one the caller created;
    // callers pass a new pattern and must not use it afterwards.
    cairo_pattern_destroy(pattern);
}

void softDot(cairo_t* cr, double s) {
    // The gradient reaches zero alpha at radius s / 2, so the corners of the square stay
    // transparent.
    shade(cr, cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2),
          {{0, 1, 1}, {0.35, 1, 0.75}, {1, 1, 0}}, false);
}

// A four-pointed sparkle with a soft core: reads as a glint at any size.
void sparkle(cairo_t* cr, double s) {
    double c = s / 2;
    cairo_move_to(cr, c, 0);
    // Each turn adds an inner point at 45 degrees, then the next tip, clockwise from the top. For
    // s = 100 the tips lie 50 from the centre and the inner points 9; the last turn ends back on
    // the top tip.
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 2 * (i + 1);
        double mid = a - M_PI / 4;
        cairo_line_to(cr, c + std::sin(mid) * s * 0.09, c - std::cos(mid) * s * 0.09);
        cairo_line_to(cr, c + std::sin(a) * c, c - std::cos(a) * c);
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    shade(cr, cairo_pattern_create_radial(c, c, 0, c, c, s * 0.3), {{0, 1, 1}, {1, 1, 0}}, false);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    for (int corner = 0; corner < 4; ++corner) {
        double cx = corner == 0 || corner == 1 ? x + w - r : x + r;
        double cy = corner == 1 || corner == 2 ? y + h - r : y + r;
        // Corners run clockwise from the top right, and cairo_arc joins each arc to the previous
        // one with a straight line, which makes the sides.
        cairo_arc(cr, cx, cy, r, (corner - 1) * M_PI / 2, corner * M_PI / 2);
    }
    cairo_close_path(cr);
}

// A paper strip with a lit upper half.
void confetti(cairo_t* cr, double s) {
    roundedRect(cr, s * 0.1, s * 0.3, s * 0.8, s * 0.4, s * 0.06);
    shade(cr, cairo_pattern_create_linear(0, s * 0.3, 0, s * 0.7), {{0, 1, 1}, {1, 0.78, 1}}, true);
}

// A candy splinter: a glossy rounded chip.
void shard(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, 0.5);
    roundedRect(cr, -s * 0.32, -s * 0.24, s * 0.64, s * 0.48, s * 0.14);
    shade(cr, cairo_pattern_create_radial(-s * 0.1, -s * 0.1, s * 0.05, 0, 0, s * 0.4),
          {{0, 1, 1}, {1, 0.72, 1}}, true);
    cairo_restore(cr);
}

const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = {
        {"glow", softDot},
        {"sparkle", sparkle},
        {"confetti", confetti},
        {"shard", shard},
    };
    return table;
}

} // namespace

std::vector<ParticleTextures::Texture> ParticleTextures::read(const rapidjson::Value& doc,
                                                              std::vector<std::string>& errors) {
    std::vector<Texture> textures;
    if (!doc.IsObject() || !doc.HasMember("textures") || !doc["textures"].IsArray()) {
        errors.push_back("needs a \"textures\" array");
        return textures;
    }
    for (const auto& t : doc["textures"].GetArray()) {
        // The type checks come before the getters because RapidJSON asserts on a wrong type.
        bool ok = t.IsObject() && t.HasMember("output") && t["output"].IsString() && t.HasMember("shape") &&
                  t["shape"].IsString() && t.HasMember("size") && t["size"].IsInt();
        if (!ok) {
            errors.push_back(
                "each texture needs a string \"output\", a string \"shape\" and an integer \"size\"");
            continue;
        }
        Texture tex{t["output"].GetString(), t["shape"].GetString(), t["size"].GetInt()};
        if (!painters().count(tex.shape))
            errors.push_back(tex.output + ": unknown shape \"" + tex.shape + "\"");
        if (tex.size < 4 || tex.size > 256) errors.push_back(tex.output + ": size must be 4..256");
        textures.push_back(tex);
    }
    return textures;
}

void ParticleTextures::paint(cairo_t* cr, const Texture& texture) {
    // at() throws std::out_of_range for a shape that is not in the table.
    painters().at(texture.shape)(cr, texture.size);
}

bool ParticleTextures::write(const Texture& texture, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, texture.size, texture.size);
    cairo_t* cr = cairo_create(surface);
    paint(cr, texture);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
