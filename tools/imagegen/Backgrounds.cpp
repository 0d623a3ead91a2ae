#include "Paint.h"
#include "Painters.h"
#include <cmath>
#include <cstdint>

using namespace paint;

namespace {
constexpr int kW = 720, kH = 1280;

// A small fixed-seed generator so every background is the same on every build.
struct Lcg {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

void gradient(cairo_t* cr, const Rgb& top, const Rgb& bottom) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    vgradFill(cr, 0, kH, top, bottom);
    cairo_new_path(cr);
}

void bokeh(cairo_t* cr, Lcg& rnd, int n, double alpha) {
    for (int i = 0; i < n; ++i) {
        double x = rnd.next() * kW, y = rnd.next() * kH, r = 10 + rnd.next() * 50;
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, alpha * 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void hills(cairo_t* cr, const Rgb& c, double base, double amp, double phase) {
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= kW; x += 8)
        cairo_line_to(cr, x, base - amp * std::sin(x / 130.0 + phase) - amp * 0.4 * std::sin(x / 47.0));
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    vgradFill(cr, base - amp, kH, c.lighter(0.15), c.darker(0.15));
    cairo_new_path(cr);
}

// Sky, sparkles, rolling candy hills and a few big candies: the title and loading screens.
void candyland(cairo_t* cr, const ArtParams& art, uint32_t seed, double hue) {
    Rgb top = art.color("backgrounds.top"), bottom = art.color("backgrounds.bottom");
    gradient(cr, top.mix(bottom, hue * 0.3), bottom.mix(top, hue * 0.2));
    Lcg rnd{seed};
    bokeh(cr, rnd, 40, 0.22);
    for (int i = 0; i < 30; ++i)
        sparkle(cr, rnd.next() * kW, rnd.next() * kH * 0.6, 4 + rnd.next() * 8, 0.8);
    hills(cr, art.color("palette.jelly").lighter(0.2), 980, 60, seed % 7);
    hills(cr, art.color("map.grass"), 1080, 50, seed % 5 + 2);
    hills(cr, art.color("map.grassDark"), 1180, 40, seed % 3 + 4);
    for (int i = 0; i < 6; ++i) {
        double x = 70 + i * 116 + rnd.next() * 20, y = 1050 + rnd.next() * 150;
        drawCandy(cr, art, (i + static_cast<int>(seed)) % 6, x, y, 30 + rnd.next() * 16);
    }
}

// The map's road: it enters every piece at the bottom centre and leaves at the top centre with
// the same slope, so the pieces join in any order.
double roadX(double y) {
    return 360 + 170 * std::sin(2 * M_PI * y / kH);
}

// Which piece of the road: one of the recycled middle pieces, the start (the road begins in a
// clearing in its upper half; the map shows only that half) or the end (the road stops in one).
enum class Piece { Middle, Start, End };
// The start piece's road begins this high (from the bottom): the map shows the piece from half
// its height up, so the clearing sits near the bottom of the first screen.
constexpr double kStartClearing = kH * 0.62;

void clearing(cairo_t* cr, const ArtParams& art, const Rgb& path, double x, double y) {
    cairo_arc(cr, x, y, 150, 0, 2 * M_PI);
    setColor(cr, path.darker(0.3));
    cairo_fill(cr);
    cairo_arc(cr, x, y, 140, 0, 2 * M_PI);
    setColor(cr, path);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        drawCandy(cr, art, i % 6, x + 170 * std::cos(a), y + 170 * std::sin(a), 22);
    }
}

void mapPiece(cairo_t* cr, const ArtParams& art, uint32_t seed, Piece piece) {
    const bool end = piece == Piece::End;
    Rgb grass = art.color("map.grass");
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColor(cr, grass);
    cairo_fill(cr);
    Lcg rnd{seed};
    // Meadow texture: soft darker patches and flowers, kept off the top and bottom edges.
    for (int i = 0; i < 26; ++i) {
        double x = rnd.next() * kW, y = 120 + rnd.next() * (kH - 240), r = 40 + rnd.next() * 90;
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        Rgb d = art.color("map.grassDark");
        cairo_pattern_add_color_stop_rgba(g, 0, d.r, d.g, d.b, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, d.r, d.g, d.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 70; ++i) {
        double x = rnd.next() * kW, y = 40 + rnd.next() * (kH - 80);
        if (std::abs(x - roadX(kH - y)) < 90) continue;
        Rgb petal = candyColor(art, i % 6).lighter(0.4);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            cairo_arc(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 5, 0, 2 * M_PI);
            setColor(cr, petal);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
        setColor(cr, {1, 0.9, 0.4});
        cairo_fill(cr);
    }
    // The stroke runs past both edges so its end caps never cut the road short at a join.
    const double start = piece == Piece::Start ? kStartClearing : -64;
    const double stop = end ? kH * 0.45 : kH + 64;
    cairo_move_to(cr, roadX(start), kH - start);
    for (double y = start + 8; y <= stop; y += 8)
        cairo_line_to(cr, roadX(y), kH - y);
    Rgb path = art.color("map.path");
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    roadStroke(cr, path, 100, 24);
    // The road ends in a round clearing where the "coming soon" sign stands, and begins in one
    // beside the start house.
    if (end) clearing(cr, art, path, roadX(stop), kH - stop - 60);
    if (piece == Piece::Start) clearing(cr, art, path, roadX(start), kH - start + 60);
}
} // namespace

void addBackgroundPictures(PictureSet& set, const ArtParams& a) {
    const ArtParams* art = &a;
    uint32_t seed = static_cast<uint32_t>(a.integer("backgrounds.seed"));
    const std::string dir = "images/background/";
    for (int i = 0; i < 3; ++i)
        set.file(dir + "back_loading" + std::to_string(i) + ".jpg", kW, kH,
                 [art, seed, i](cairo_t* cr) { candyland(cr, *art, seed + 11 * i, i / 2.0); });
    set.file(dir + "bg_splash.jpg", kW, kH,
             [art, seed](cairo_t* cr) { candyland(cr, *art, seed + 101, 0.3); });
    set.file(dir + "bg_start.jpg", kW, kH,
             [art, seed](cairo_t* cr) { candyland(cr, *art, seed + 202, 0.1); });
    set.file(dir + "bg_game.jpg", kW, kH, [art, seed](cairo_t* cr) {
        gradient(cr, art->color("backgrounds.game_top"), art->color("backgrounds.game_bottom"));
        Lcg rnd{seed + 303};
        bokeh(cr, rnd, 60, 0.16);
        // Faint candy silhouettes drifting in the background.
        for (int i = 0; i < 24; ++i) {
            double x = rnd.next() * kW, y = rnd.next() * kH, r = 16 + rnd.next() * 20;
            shapePath(cr, shapeByName(art->text("candy.shapes." + art->texts("colors")[i % 6])), x, y, r);
            setColor(cr, {1, 1, 1}, 0.07);
            cairo_fill(cr);
        }
    });
    // The start piece and the meadow every recycled piece shares.
    for (int i = 0; i < 2; ++i)
        set.file(dir + "map_seg_" + std::to_string(i) + ".jpg", kW, kH, [art, seed, i](cairo_t* cr) {
            mapPiece(cr, *art, seed + 1000 + i, i == 0 ? Piece::Start : Piece::Middle);
        });
    set.file(dir + "map_end.jpg", kW, kH,
             [art, seed](cairo_t* cr) { mapPiece(cr, *art, seed + 2000, Piece::End); });
    set.file(dir + "bg_gua6.png", 200, 200, [art](cairo_t* cr) {
        glow(cr, 100, 100, 10, 100, {1, 1, 0.85}, 0.95, {1, 0.8, 0.9});
        for (int c = 0; c < 6; ++c) {
            double an = c * M_PI / 3;
            drawCandy(*&cr, *art, c, 100 + 55 * std::cos(an), 100 + 55 * std::sin(an), 22);
        }
        sparkle(cr, 100, 100, 26);
    });
}
