/*
 * Registers the pictures for blasts, flashes, coins, rays and confetti, plus the particle pictures
 * listed in a settings file, on one shared sheet. Many shapes are drawn in white or near-white
 * with soft alpha edges, while the coin, the rainbow pictures and the confetti take their colours
 * from the settings. Fixed effects are small callbacks with pixel sizes written in, so a frame's
 * size and the coordinates in its callback must change together. Particle pictures come from a
 * JSON list that is read and checked in full before the first of them is added.
 */
#include "Paint.h"
#include "Painters.h"
#include "ParticleTextures.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace paint;

namespace {
const char* kSheet = "images/plist/img_effect.plist";
const std::string kFolder = "images/plist/img_effect/";

// A horizontal band that fades at both ends and across: the body of a line blast.
void beam(cairo_t* cr, double w, double h, double core) {
    // Two gradients are multiplied: one gives the brightness across the band, the other fades its
    // ends. core is the half-width of the bright middle as a fraction of h and must stay below
    // 0.5. For h = 64 and core = 0.12 the 0.7 stops lie at 0.38 and 0.62, about 24 and 40 pixels
    // down.
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(across, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.5 - core, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(across, 0.5 + core, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(across, 1, 1, 1, 1, 0);
    cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, w, 0);
    // A mask contributes its alpha alone, so the black in these stops never shows.
    cairo_pattern_add_color_stop_rgba(along, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(along, 0.15, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(along, 0.85, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(along, 1, 0, 0, 0, 0);
    cairo_set_source(cr, across);
    cairo_mask(cr, along);
    cairo_pattern_destroy(across);
    cairo_pattern_destroy(along);
}
} // namespace

void addEffectPictures(PictureSet& set, const ArtParams& a) {
    // Callbacks copy this pointer, not the settings behind it, so the settings must stay alive as
    // long as the set may paint.
    const ArtParams* art = &a;
    auto add = [&](const std::string& name, int w, int h, std::function<void(cairo_t*)> d) {
        set.frame(kSheet, kFolder + name, w, h, std::move(d));
    };
    add("beam.png", 256, 64, [](cairo_t* cr) { beam(cr, 256, 64, 0.12); });
    add("beam_core.png", 256, 24, [](cairo_t* cr) { beam(cr, 256, 24, 0.25); });
    add("spark.png", 32, 32, [](cairo_t* cr) { radial(cr, 16, 16, 16, {1, 0.95, 0.7}, 0.3, 1); });
    add("glow.png", 128, 128, [](cairo_t* cr) { radial(cr, 64, 64, 64, {1, 1, 1}, 0.25, 0.9); });
    add("star.png", 64, 64, [](cairo_t* cr) {
        roundStarPath(cr, 32, 33, 28, 13, 5);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    add("sparkle.png", 64, 64, [](cairo_t* cr) {
        radial(cr, 32, 32, 20, {1, 1, 1}, 0.2, 0.6);
        sparkle(cr, 32, 32, 30);
    });
    add("ring.png", 128, 128, [](cairo_t* cr) {
        // The wide stroke reaches 52 + 9 = 61 from the centre, which leaves 3 pixels free before
        // the edge of the frame.
        cairo_arc(cr, 64, 64, 52, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1}, 0.35);
        cairo_set_line_width(cr, 18);
        // The circle is kept so that the narrow bright line can be stroked over the wide faint
        // one.
        cairo_stroke_preserve(cr);
        setColor(cr, {1, 1, 1}, 0.95);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    add("flash.png", 160, 160, [](cairo_t* cr) {
        radial(cr, 80, 80, 80, {1, 1, 0.9}, 0.15, 1);
        // Eight thin spikes, 45 degrees apart, each 8 pixels wide at the centre and ending 78
        // pixels out. Saving and restoring per spike stops the rotations from adding up.
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 80, 80);
            cairo_rotate(cr, i * M_PI / 4);
            cairo_move_to(cr, 0, -4);
            cairo_line_to(cr, 78, 0);
            cairo_line_to(cr, 0, 4);
            cairo_close_path(cr);
            setColor(cr, {1, 1, 1}, 0.6);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    add("burst.png", 160, 160, [](cairo_t* cr) {
        starPath(cr, 80, 80, 76, 36, 12);
        // The gradient ends at 76, the same radius the star path is given, so its points fade out
        // instead of ending sharply.
        cairo_pattern_t* g = cairo_pattern_create_radial(80, 80, 0, 80, 80, 76);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.8, 0.3, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.5, 0.2, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    add("smoke.png", 96, 96, [](cairo_t* cr) {
        // Each row is x, y and radius. The puffs overlap, so their alpha builds up towards the
        // middle while the outline stays uneven.
        const double puffs[][3] = {{40, 52, 26}, {58, 44, 24}, {54, 62, 22}, {34, 38, 18}};
        for (const auto& p : puffs)
            radial(cr, p[0], p[1], p[2], {0.9, 0.9, 0.95}, 0.5, 0.55);
    });
    add("dot.png", 16, 16, [](cairo_t* cr) { radial(cr, 8, 8, 8, {1, 1, 1}, 0.6, 1); });
    add("shard.png", 32, 32, [](cairo_t* cr) {
        cairo_move_to(cr, 6, 10);
        cairo_line_to(cr, 26, 4);
        cairo_line_to(cr, 22, 28);
        cairo_close_path(cr);
        setColor(cr, {1, 1, 1}, 0.95);
        cairo_fill(cr);
    });
    add("coin.png", 56, 56, [art](cairo_t* cr) {
        Rgb g = art->color("ui.coin");
        cairo_arc(cr, 28, 28, 24, 0, 2 * M_PI);
        glossyFill(cr, g, 28, 28, 24, 0.08);
        // Drops the coin's circle, which the glossy fill leaves behind, so that it is not filled
        // again in the star's colour.
        cairo_new_path(cr);
        roundStarPath(cr, 28, 29, 11, 5.5, 5);
        setColor(cr, g.lighter(0.5));
        cairo_fill(cr);
        highlight(cr, 22, 17, 8, 4, 0.8);
    });
    add("light_ray.png", 64, 256, [](cairo_t* cr) {
        // The ray is 12 pixels wide at the bottom, where it is brightest, and spreads to 64 at the
        // top, where it has faded out.
        polygon(cr, {{26, 256}, {0, 0}, {64, 0}, {38, 256}});
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 256);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.8);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    // The rainbow beam: bands of every candy colour, brightest at the core.
    add("rainbow_beam.png", 148, 48, [art](cairo_t* cr) {
        // Six bands of 6 pixels fill rows 6 to 42 and leave equal margins in the 48 pixel frame.
        // The white core over rows 18 to 30 covers the two middle bands.
        for (int i = 0; i < 6; ++i) {
            Rgb c = candyColor(*art, i);
            cairo_rectangle(cr, 0, 6 + i * 6, 148, 6);
            setColor(cr, c.lighter(0.2), 0.85);
            cairo_fill(cr);
        }
        cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 148, 0);
        cairo_pattern_add_color_stop_rgba(along, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(along, 0.5, 1, 1, 1, 0.5);
        cairo_pattern_add_color_stop_rgba(along, 1, 1, 1, 1, 0);
        cairo_set_source(cr, along);
        cairo_rectangle(cr, 0, 18, 148, 12);
        cairo_fill(cr);
        cairo_pattern_destroy(along);
    });
    add("rainbow_tail.png", 64, 64, [art](cairo_t* cr) {
        // Discs go from the largest, radius 32, to the smallest, radius 12, so the inner colours
        // end up on top.
        for (int i = 5; i >= 0; --i)
            radial(cr, 32, 32, 12 + i * 4, candyColor(*art, i), 0.7, 0.5);
        sparkle(cr, 32, 32, 20);
    });
    // i is captured by value, so each callback keeps its own colour index after the loop has moved
    // on.
    for (int i = 0; i < 6; ++i)
        add("confetti_" + std::to_string(i) + ".png", 24, 16, [art, i](cairo_t* cr) {
            roundRect(cr, 2, 3, 20, 10, 3);
            glossyFill(cr, candyColor(*art, i), 12, 8, 10, 0);
        });
}

void addParticlePictures(PictureSet& set, const ArtParams& art) {
    // The emitters' pictures, painted by the same code as their files, onto the effects' page so
    // that particles batch with the effects around them.
    const std::string list = art.folder() + "/" + art.text("particles.textures");
    std::ifstream in(list);
    rapidjson::Document doc;
    // A file that cannot be opened yields an empty string, which is a parse error, so no separate
    // check is needed before this point.
    doc.Parse(std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    std::vector<std::string> errors;
    const std::vector<ParticleTextures::Texture> textures =
        doc.HasParseError() ? std::vector<ParticleTextures::Texture>{} : ParticleTextures::read(doc, errors);
    // Reading through stream buffer iterators does not set the stream's end or fail flags, so !in
    // here means that opening failed, not that the end was reached.
    if (!in || doc.HasParseError() || !errors.empty()) {
        std::fprintf(stderr, "imagegen: %s does not read as a particle picture list\n", list.c_str());
        // Ends the whole run, so a bad list cannot produce a sheet that lacks its particles.
        std::exit(1);
    }
    // Each callback copies its texture, because the list is local and is gone when this function
    // returns.
    for (const ParticleTextures::Texture& t : textures)
        set.frame(kSheet, t.output, t.size, t.size, [t](cairo_t* cr) { ParticleTextures::paint(cr, t); });
}
