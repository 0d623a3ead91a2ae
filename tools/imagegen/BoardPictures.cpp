/*
 * Registers the board's pictures with a PictureSet, each as a sheet, a name, a size and a callback
 * that draws it, and composes a sample game screen from finished frames. Outline pieces are
 * sampled from a computed board shape, while plates, belts, arrows, portals and rolls are drawn as
 * cairo paths. The preview cuts no shapes itself: it chooses outline pieces for each cell from its
 * missing neighbours and lays them edge to edge. The piece rectangles in kPieces and the anchors
 * in cellPieces therefore describe the same geometry and must change together.
 */
#include "BoardShape.h"
#include "Paint.h"
#include "Painters.h"
#include <cmath>
#include <memory>

using namespace paint;

namespace {
const char* kTexSheet = "images/plist/img_tex_map.plist";
const std::string kTex = "images/plist/tex_map/";
const char* kCandySheet = "images/plist/img_candy.plist";
const std::string kCandy = "images/plist/img_candy/";

// Outline pieces are drawn in the units of one board cell: 86 wide and 100 high.
constexpr double kCellW = 86, kCellH = 100;

using Grid = std::array<std::array<bool, 3>, 3>;

// Builds a neighbourhood from a 3x3 picture of '#' (present) and '.' (missing), top row first.
Grid grid(const char* rows) {
    Grid g{};
    // Needs nine characters: character 5 lands in g[1][2], the right-hand cell of the middle row.
    for (int i = 0; i < 9; ++i)
        g[i / 3][i % 3] = rows[i] == '#';
    return g;
}

// The art values the outline painter needs, looked up once so that the per-sample loop does no key
// searches. rimWidth is compared with depths, so it is a fraction of a cell.
struct BoardLook {
    Rgb fill, rim, rimShade;
    double fillAlpha, rimWidth, outer, inner;
};

BoardLook boardLook(const ArtParams& art) {
    // The values fill BoardLook in field order; three are colours and four are plain numbers, so a
    // swapped pair would still compile.
    return {art.color("board.fill"),     art.color("board.rim"),    art.color("board.rimShade"),
            art.num("board.fillAlpha"),  art.num("board.rimWidth"), art.num("board.outerRadius"),
            art.num("board.innerRadius")};
}

// Colour and alpha of the board at a depth (in cells) inside its edge: a bevelled rim, a soft
// inner shadow, then the translucent fill.
void boardColor(const BoardLook& k, double depth, double out[4]) {
    Rgb c;
    double a;
    if (depth < k.rimWidth) {
        // t runs from 0 at the outer edge to 1 at the rim's inner edge. With a rimWidth of 0.1,
        // depth 0.025 gives t = 0.25, halfway from the light edge to the plain rim colour, and
        // depth 0.075 lies halfway from there to the shade.
        double t = depth / k.rimWidth;
        c = t < 0.5 ? k.rim.lighter(0.3).mix(k.rim, t * 2) : k.rim.mix(k.rimShade, (t - 0.5) * 2);
        a = 1;
    } else {
        // s climbs from 0 to 1 over the 0.06 cells behind the rim, fading the shadow out. With a
        // fillAlpha of 0.6 the alpha starts at 0.8 beside the rim and settles at 0.6.
        double s = std::clamp((depth - k.rimWidth) / 0.06, 0.0, 1.0);
        c = k.fill.darker(0.35 * (1 - s));
        a = k.fillAlpha + (1 - k.fillAlpha) * 0.5 * (1 - s);
    }
    // Colours leave multiplied by their alpha, which is what cairo's ARGB32 pixels hold and what
    // lets samples be averaged by plain addition.
    out[0] = c.r * a, out[1] = c.g * a, out[2] = c.b * a, out[3] = a;
}

// Paints the piece whose rectangle, in cell units relative to the centre cell's middle (y up), is
// (x0, y0, w, h), by sampling the neighbourhood's shape 4x4 times per pixel.
void paintPiece(cairo_t* cr, const BoardLook& look, const Grid& g, double x0, double y0, double w, double h) {
    BoardShape shape(g, look.outer, look.inner, 360);
    cairo_surface_t* s = cairo_get_target(cr);
    // Pixels are written straight into the surface, past cairo, so pending drawing must be flushed
    // first and the surface marked dirty afterwards. The target has to be an image surface with
    // 32-bit pixels, and any transform set on cr has no effect here.
    cairo_surface_flush(s);
    int pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int py = 0; py < ph; ++py)
        for (int px = 0; px < pw; ++px) {
            double acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Each sample sits in the middle of a quarter pixel. For a 40-unit piece on 40
                    // pixels starting at x0 = -20, the first sample is at -19.875. Rows count down
                    // while units count up, hence the subtraction from y0 + h.
                    double ux = x0 + (px + (sx + 0.5) / 4) * w / pw,
                           uy = y0 + h - (py + (sy + 0.5) / 4) * h / ph;
                    // Units become cells here: x = 43 divided by 86 is 0.5, the side of the centre
                    // cell.
                    double dep = shape.depth(ux / kCellW, uy / kCellH);
                    // Samples outside the shape add nothing but still count among the sixteen,
                    // which smooths the edge: eight opaque samples inside give the pixel an alpha
                    // of 0.5.
                    if (dep <= 0) continue;
                    double c[4];
                    boardColor(look, dep, c);
                    for (int k = 0; k < 4; ++k)
                        acc[k] += c[k] / 16;
                }
            auto to8 = [](double v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            // Packs alpha, red, green and blue from the top byte down. The stride counts bytes, so
            // the row offset is added before the cast to 32-bit pixels.
            reinterpret_cast<uint32_t*>(d + py * stride)[px] =
                to8(acc[3]) << 24 | to8(acc[0]) << 16 | to8(acc[1]) << 8 | to8(acc[2]);
        }
    cairo_surface_mark_dirty(s);
}

// One outline picture: the neighbourhood to sample and the window to cut from it.
struct PieceDef {
    const char* name;
    // Nine characters for grid(). "....##.##" has only the centre, right, lower and lower-right
    // cells, so the window at -43, 20 shows a rounded top-left corner.
    const char* grid;
    double x0, y0, w, h; // units, y up, relative to the cell centre
};

// Each piece is cut from the neighbourhood it is used in (see the board's border rules).
const PieceDef kPieces[] = {
    {"borders_5.png", "#########", -20, -20, 40, 40},
    {"borders_8.png", "...######", -20, 20, 40, 30},
    {"borders_2.png", "######...", -20, -50, 40, 30},
    {"borders_4.png", ".##.##.##", -43, -20, 23, 40},
    {"borders_6.png", "##.##.##.", 20, -20, 23, 40},
    {"borders_7.png", "....##.##", -43, 20, 23, 30},
    {"borders_9.png", "...##.##.", 20, 20, 23, 30},
    {"borders_3.png", "##.##....", 20, -50, 23, 30},
    {"borders_1.png", ".##.##...", -43, -50, 23, 30},
    {"interior_borders_7.png", ".########", -60, 20, 40, 40},
    {"interior_borders_9.png", "##.######", 20, 20, 40, 40},
    {"interior_borders_3.png", "########.", 20, -60, 40, 40},
    {"interior_borders_1.png", "######.##", -60, -60, 40, 40},
    {"cross_border_1.png", "#.#.#####", -66, 20, 46, 60},
    {"cross_border_2.png", "#.###.###", 20, 20, 46, 60},
};

// A translucent rounded plate per cell; the gaps between plates show the board fill.
void plate(cairo_t* cr, const ArtParams& art, const Rgb& c, int n) {
    // Both measures are fractions of the picture: with n = 75, an inset of 0.04 leaves 3 pixels on
    // each side and a plate 69 wide.
    double inset = n * art.num("board.plateInset"), rr = n * art.num("board.plateRadius");
    roundRect(cr, inset, inset, n - 2 * inset, n - 2 * inset, rr);
    vgradFill(cr, inset, n - inset, c.lighter(0.12), c.darker(0.05), art.num("board.plateAlpha"));
    cairo_new_path(cr);
    // The highlight's line is 1.5 wide and centred 1.5 inside the plate's edge, so it covers 0.75
    // to 2.25 pixels inward and never spills into the gap.
    roundRect(cr, inset + 1.5, inset + 1.5, n - 2 * inset - 3, n - 2 * inset - 3, rr - 1);
    setColor(cr, {1, 1, 1}, 0.18);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A belt fills its whole cell, so the cells of a belt join into one dark track across the
// plates, with a metal rail along each side; the rails carry the direction marks, which the
// candies riding the belt leave in view.
constexpr double kRail = 0.2; // of the cell, each side
const Rgb kRubber{0.2, 0.18, 0.27};
const Rgb kRailMetal{0.56, 0.6, 0.7};
const Rgb kMark{1.0, 0.86, 0.3};

// Fills the path the caller has already set, then clears it so that later drawing does not paint
// it again.
void beltBand(cairo_t* cr, double w) {
    vgradFill(cr, 0, w, kRubber.lighter(0.12), kRubber.darker(0.15), 0.95);
    cairo_new_path(cr);
}

// Straight belt across the picture (horizontal), turned for the vertical kinds.
void straightBelt(cairo_t* cr, int n, bool vertical) {
    cairo_save(cr);
    if (vertical) {
        // Turning by a quarter sends (x, y) to (-y, x), left of the picture; the shift by n brings
        // it back as (n - y, x), so the square covers itself.
        cairo_translate(cr, n, 0);
        cairo_rotate(cr, M_PI / 2);
    }
    cairo_rectangle(cr, 0, 0, n, n);
    beltBand(cr, n);
    // Six grooves a sixth of the cell apart. At n = 90 they start at 1, 16 and so on to 76, and
    // the next cell's first falls at 91, so the spacing carries on across the join.
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, i * n / 6.0 + 1, n * kRail, 2, n * (1 - 2 * kRail));
        setColor(cr, {1, 1, 1}, 0.07);
        cairo_fill(cr);
    }
    // The rails start at 0 and 0.8 n, and each has its own gradient so that both look equally
    // round.
    for (double y : {0.0, n * (1 - kRail)}) {
        cairo_rectangle(cr, 0, y, n, n * kRail);
        vgradFill(cr, y, y + n * kRail, kRailMetal.lighter(0.2), kRailMetal.darker(0.25), 1.0);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// Quarter-ring belt around the picture corner (cx, cy): the whole cell's width of track.
void cornerBelt(cairo_t* cr, int n, double cx, double cy) {
    cairo_save(cr);
    // The clip lets full circles be drawn around a corner and keeps just the quarter inside the
    // cell; the restore at the end lifts it.
    cairo_rectangle(cr, 0, 0, n, n);
    cairo_clip(cr);
    cairo_arc(cr, cx, cy, n, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, n);
    const Rgb inner = kRubber.darker(0.15), outer = kRubber.lighter(0.12);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A stroke spreads half its width to either side. At n = 100 the radii are 10 and 90 with a
    // width of 20, covering 0 to 20 and 80 to 100, the same bands as the straight belt's rails, so
    // they meet at the cell edge.
    for (double r : {n * kRail / 2, n * (1 - kRail / 2)}) {
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        setColor(cr, kRailMetal);
        cairo_set_line_width(cr, n * kRail);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Adds a head to the current path without painting it, so that several can be gathered and
// finished by one glowFill. Angle 0 points right and, as y runs down, a quarter turn points down.
// The restore undoes the transform but keeps the path.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    polygon(cr, {{size, 0}, {-size * 0.6, -size * 0.85}, {-size * 0.25, 0}, {-size * 0.6, size * 0.85}});
    cairo_restore(cr);
}

// Paints the gathered path and empties it. The outline goes first and the fill covers its inner
// half, leaving about 1.5 units of dark edge outside the shape.
void glowFill(cairo_t* cr, const Rgb& c) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, c.darker(0.5), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// Chevrons pointing at angle: two big ones in the middle (seen on an empty cell) and two on
// each rail (seen beside the candy riding it).
void straightArrow(cairo_t* cr, int n, double angle) {
    cairo_save(cr);
    // The origin moves to the centre before turning, so one layout serves the four directions. At
    // n = 100 the rail heads sit at y = -40 and 40, the middle lines of the rails.
    cairo_translate(cr, n / 2.0, n / 2.0);
    cairo_rotate(cr, angle);
    for (double x : {-n * 0.2, n * 0.16})
        arrowHead(cr, x, 0, 0, n * 0.22);
    for (double y : {-n * (0.5 - kRail / 2), n * (0.5 - kRail / 2)})
        for (double x : {-n * 0.25, n * 0.25})
            arrowHead(cr, x, y, 0, n * kRail * 0.65);
    // Painted before the restore, while the turned axes still apply; one call finishes the six
    // heads together.
    glowFill(cr, kMark);
    cairo_restore(cr);
}

// Arrows along the quarter arc around corner (cx, cy), from angle a0 to a1: in the middle of the
// track and on its outer rail.
void cornerArrow(cairo_t* cr, int n, double cx, double cy, double a0, double a1) {
    cairo_save(cr);
    const auto along = [&](double r, double t, double size) {
        const double a = a0 + (a1 - a0) * t;
        // A head points at right angles to the radius, on the side the sweep is going. At angle 0,
        // right of the centre, a growing angle heads down and a shrinking one up. The caller must
        // pass angles that already take the short way round.
        const double tangent = a + (a1 > a0 ? M_PI / 2 : -M_PI / 2);
        arrowHead(cr, cx + r * std::cos(a), cy + r * std::sin(a), tangent, size);
    };
    for (double t : {0.3, 0.78})
        along(n * 0.5, t, n * 0.21);
    for (double t : {0.25, 0.75})
        along(n * (1 - kRail / 2), t, n * kRail * 0.65);
    glowFill(cr, kMark);
    cairo_restore(cr);
}

// An entrance has its slot near the bottom and an exit near the top, with arrows pointing down in
// both. At n = 100 the entrance slot is at y = 86 with arrows at 60 above it, and the exit slot at
// 14 with arrows at 40 below it.
void portal(cairo_t* cr, int n, const Rgb& c, bool entrance) {
    // A glowing slot on the lower edge of the cell (the board turns it with the gravity).
    double cx = n / 2.0, cy = entrance ? n * 0.86 : n * 0.14;
    // Only the path is built under the uneven scale, which turns the circle into an ellipse.
    // Restoring before painting keeps the outline evenly 2.5 wide.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, n * 0.42, n * 0.13);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The gradient is round though the slot is flat, so the full colour is reached only at the
    // left and right tips. Above and below the centre the edge is at 0.13 / 0.42, about 0.31 of
    // the way, and stays dark.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, n * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.02, 0.12, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, c.r * 0.4, c.g * 0.4, c.b * 0.4, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, c.lighter(0.5));
    cairo_set_line_width(cr, 2.5);
    // The stroke also empties the path, so the arrows below are painted without the slot.
    cairo_stroke(cr);
    // Arrows into (entrance) or out of (exit) the slot.
    for (int i = -1; i <= 1; ++i) {
        double x = cx + i * n * 0.22;
        double y = entrance ? n * 0.6 : n * 0.4;
        arrowHead(cr, x, y, M_PI / 2, n * 0.09);
    }
    glowFill(cr, c.lighter(0.3));
}

void roll(cairo_t* cr, int w, int h, bool up) {
    // A rolled-up strip of board that unrolls as the playfield grows.
    Rgb c{0.42, 0.52, 0.9};
    // The corner radius is half the strip's height, which makes the ends fully round: at h = 34
    // the strip is 20.4 high with a radius of 10.2.
    roundRect(cr, 4, h * 0.2, w - 8, h * 0.6, h * 0.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.2, 0, h * 0.8);
    Rgb l = c.lighter(0.4), d = c.darker(0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The flattened ellipses at both ends look like the open ends of the roll. At h = 34 they
    // reach about 4 pixels to each side of their centre, which keeps them inside the picture.
    for (double x : {8.0, w - 8.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, h / 2.0);
        cairo_scale(cr, h * 0.12, h * 0.3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, c.darker(0.2));
        cairo_fill_preserve(cr);
        setColor(cr, c.lighter(0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    arrowHead(cr, w / 2.0, h / 2.0, up ? -M_PI / 2 : M_PI / 2, h * 0.22);
    glowFill(cr, {1, 1, 1});
}
} // namespace

void addBoardPictures(PictureSet& set, const ArtParams& art) {
    // Shared ownership: the callbacks copy the pointer, so the look stays alive after this
    // function returns, however late they are run.
    auto look = std::make_shared<BoardLook>(boardLook(art));
    // Asks for one pixel per unit, so borders_4.png is 23 by 40. The loop's p is copied into the
    // callback, as are the other loop values below.
    for (const auto& p : kPieces)
        set.frame(kTexSheet, kTex + p.name, static_cast<int>(p.w), static_cast<int>(p.h),
                  [look, p](cairo_t* cr) { paintPiece(cr, *look, grid(p.grid), p.x0, p.y0, p.w, p.h); });
    int n = art.integer("board.plateSize");
    // The plate callbacks hold a reference to art and read it when they draw, so art must outlive
    // them.
    set.frame(kTexSheet, kTex + "map_cell_1.png", n, n,
              [&art, n](cairo_t* cr) { plate(cr, art, art.color("board.plateLight"), n); });
    set.frame(kTexSheet, kTex + "map_cell_2.png", n, n,
              [&art, n](cairo_t* cr) { plate(cr, art, art.color("board.plateDark"), n); });
    int t = art.integer("board.tileSize");
    set.frame(kTexSheet, kTex + "tile_warp_1.png", t, t, [t](cairo_t* cr) {
        portal(cr, t, {0.55, 0.3, 1.0}, true);
    });
    set.frame(kTexSheet, kTex + "tile_warp_2.png", t, t, [t](cairo_t* cr) {
        portal(cr, t, {0.2, 0.9, 0.6}, false);
    });

    struct Straight {
        const char* dir;
        bool vertical;
        double angle;
    };
    // Right and Left share the same belt drawing, as do Down and Up; only the arrows tell them
    // apart. Names ending in _2 are the belt, those without are the arrow layer.
    for (const Straight& s : {Straight{"Right", false, 0}, Straight{"Left", false, M_PI},
                              Straight{"Down", true, M_PI / 2}, Straight{"Up", true, -M_PI / 2}}) {
        set.frame(kCandySheet, kCandy + "tile_move" + s.dir + "_2.png", t, t,
                  [t, s](cairo_t* cr) { straightBelt(cr, t, s.vertical); });
        set.frame(kCandySheet, kCandy + "tile_move" + s.dir + ".png", t, t,
                  [t, s](cairo_t* cr) { straightArrow(cr, t, s.angle); });
    }
    // Corner pieces are named after their place in a belt ring: the top-left piece links the
    // bottom and right edges, so its arc turns around the picture's bottom-right corner.
    struct Corner {
        const char* name;
        double cx, cy; // arc centre, in picture fractions (y down)
        double aH, aV; // angles of the arc's ends on the top/bottom edge and on the side edge
        bool bottomEdge;
    };
    const Corner corners[] = {
        {"TL", 1, 1, M_PI * 1.5, M_PI, true},
        {"TR", 0, 1, M_PI * 1.5, 0, true},
        {"BR", 0, 0, M_PI / 2, 0, false},
        {"BL", 1, 0, M_PI / 2, M_PI, false},
    };
    for (const Corner& c : corners) {
        // The centre turns from fractions into pixels: TR's (0, 1) becomes (0, t), the picture's
        // bottom-left corner.
        set.frame(kCandySheet, kCandy + "tile_movecorner_" + c.name + "_2.png", t, t,
                  [t, c](cairo_t* cr) { cornerBelt(cr, t, c.cx * t, c.cy * t); });
        for (bool up : {true, false}) {
            // Moving up starts on the bottom edge (or ends on the top edge).
            bool fromH = up == c.bottomEdge;
            // The two directions use the same arc with its ends swapped, which also turns the
            // heads around.
            double a0 = fromH ? c.aH : c.aV, a1 = fromH ? c.aV : c.aH;
            // Adds a full turn to the smaller angle when the ends lie more than half a turn apart.
            // TR has 1.5 pi and 0, so 0 becomes 2 pi and the sweep is a quarter turn instead of
            // three quarters the wrong way.
            if (a1 - a0 > M_PI) a0 += 2 * M_PI;
            if (a0 - a1 > M_PI) a1 += 2 * M_PI;
            set.frame(kCandySheet, kCandy + "tile_movecorner_" + c.name + (up ? "_up.png" : "_down.png"), t,
                      t, [t, c, a0, a1](cairo_t* cr) { cornerArrow(cr, t, c.cx * t, c.cy * t, a0, a1); });
        }
    }
    set.frame(kCandySheet, kCandy + "tile_roll.png", t, 34, [t](cairo_t* cr) { roll(cr, t, 34, false); });
    set.frame(kCandySheet, kCandy + "tile_roll_2.png", t, 34, [t](cairo_t* cr) { roll(cr, t, 34, true); });
    set.frame(kCandySheet, kCandy + "move_arrow.png", 56, 40, [](cairo_t* cr) {
        polygon(cr, {{6, 14}, {30, 14}, {30, 5}, {52, 20}, {30, 35}, {30, 26}, {6, 26}});
        glowFill(cr, {1, 1, 1});
    });
    set.frame(kCandySheet, kCandy + "drop_exit.png", t, 44, [t](cairo_t* cr) {
        // Two heads, one above the other. Their tips reach y = 25 and 41, leaving room for the
        // outline within the 44-pixel height.
        for (int i = 0; i < 2; ++i)
            arrowHead(cr, t / 2.0, 12 + i * 16, M_PI / 2, 13);
        glowFill(cr, {0.45, 1.0, 0.45});
    });
    set.frame("images/img_game_board.plist", "images/img_game_board/cell_select.png", 84, 84,
              [](cairo_t* cr) {
                  // The soft stroke is 9 wide and reaches 4.5 beyond this rectangle, which starts
                  // at 5, so it just fits the picture. It keeps the path for the thin bright line
                  // on top.
                  roundRect(cr, 5, 5, 74, 74, 16);
                  setColor(cr, {1, 0.95, 0.6}, 0.35);
                  cairo_set_line_width(cr, 9);
                  cairo_stroke_preserve(cr);
                  setColor(cr, {1, 1, 1}, 0.95);
                  cairo_set_line_width(cr, 3.5);
                  cairo_stroke(cr);
              });
    set.frame("images/img_game_board.plist", "images/img_game_board/hint_glow.png", 96, 96, [](cairo_t* cr) {
        glow(cr, 48, 48, 10, 48, {1, 1, 0.9}, 0.8, {1, 1, 0.9});
    });
}

namespace {
// A picture hung by an anchor: (ax, ay) is a fraction of its scaled size from the left and bottom,
// and (px, py) is where that point goes, in cell units from the cell's centre with y up. sx and sy
// stretch the picture.
struct Placement {
    std::string name;
    double ax, ay, px, py, sx = 1, sy = 1;
};

// The pieces of one cell for its eight missing-neighbour flags (TL, T, TR, R, BR, B, BL, L),
// placed exactly as the board places them.
std::vector<Placement> cellPieces(const bool f[8]) {
    const std::string fill = kTex + "borders_5.png";
    auto b = [](int i) { return kTex + "borders_" + std::to_string(i) + ".png"; };
    // Three groups of four, each in the corner order top left, top right, bottom right, bottom
    // left: inner corners, then top and bottom borders, then side borders. The loop below relies
    // on this to pick entries i, 4 + i and 8 + i.
    const std::string corner[12] = {kTex + "interior_borders_7.png",
                                    kTex + "interior_borders_9.png",
                                    kTex + "interior_borders_3.png",
                                    kTex + "interior_borders_1.png",
                                    b(8),
                                    b(8),
                                    b(2),
                                    b(2),
                                    b(4),
                                    b(6),
                                    b(6),
                                    b(4)};
    const std::string curve[4] = {b(7), b(9), b(3), b(1)};
    const std::string cross[2] = {kTex + "cross_border_1.png", kTex + "cross_border_2.png"};
    std::vector<Placement> out{{fill, 0.5, 0.5, 0, 0}};
    // A missing neighbour calls for a border and a present one for plain fill stretched to the
    // same area. The 40 by 40 fill becomes 40 by 30 above and below (0.75) and 23 by 40 at the
    // sides (0.575), which completes the 86 by 100 cell.
    out.push_back(f[1] ? Placement{b(8), 0, 0, -20, 20} : Placement{fill, 0, 0, -20, 20, 1, 0.75});
    out.push_back(f[3] ? Placement{b(6), 0, 1, 20, 20} : Placement{fill, 0, 1, 20, 20, 0.575, 1});
    out.push_back(f[5] ? Placement{b(2), 1, 1, 20, -20} : Placement{fill, 1, 1, 20, -20, 1, 0.75});
    out.push_back(f[7] ? Placement{b(4), 1, 0, -20, -20} : Placement{fill, 1, 0, -20, -20, 0.575, 1});
    auto flag = [&](int dx, int dy) {
        // Turns a direction with y up into the flag order: (-1, 1) reads idx[2][0], flag 0, the
        // top left. The centre has no flag, and its -1 is caught before f is read.
        static const int idx[3][3] = {{6, 5, 4}, {7, -1, 3}, {0, 1, 2}}; // [dy+1][dx+1]
        int i = idx[dy + 1][dx + 1];
        return i >= 0 && f[i];
    };
    const int dxs[4] = {-1, 1, 1, -1}, dys[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        int dx = dxs[i], dy = dys[i];
        bool H = flag(dx, 0), V = flag(0, dy), D = flag(dx, dy);
        // The anchor is the piece's corner nearest the cell's centre, so pieces grow outward from
        // the middle block. For the top right, dx = dy = 1 gives anchor (0, 0) at (20, 20).
        double ax = (1 - dx) / 2.0, ay = (1 - dy) / 2.0, px = 20.0 * dx, py = 20.0 * dy;
        // A corner depends on its diagonal and the two sides beside it. Two cells touching only
        // diagonally get a single cross piece, added by the lower one, hence i < 2. If the
        // diagonal and one side are present, nothing is added here, because the cell diagonal to
        // the gap paints that inner corner.
        if (!D && !H && !V)
            out.push_back({fill, ax, ay, px, py, 0.575, 0.75});
        else if (!D && H && V && i < 2)
            out.push_back({cross[i], ax, ay, px, py});
        else if (D && H && V)
            out.push_back({curve[i], ax, ay, px, py});
        else if (D && H && !V)
            out.push_back({corner[8 + i], ax, ay, px, py, 1, 0.75});
        else if (D && !H && V)
            out.push_back({corner[4 + i], ax, ay, px, py, 0.575, 1});
        else if (D && !H && !V) {
            // The inner corner piece covers 20 to 60 units each way, but the neighbours' own
            // borders begin farther out. At the top right, this strip fills y from 60 to 80, where
            // the upper cell's side border starts, and the next fills x from 60 to 66, where the
            // right cell's top border starts.
            out.push_back({corner[8 + i], ax, (1 - 5.0 * dy) / 2, px, py, 1, 0.5});
            out.push_back({corner[4 + i], (1 - 43.0 * dx / 3) / 2, ay, px, py, 0.15, 1});
            out.push_back({corner[i], ax, ay, px, py});
        }
    }
    return out;
}

// Stretches an image surface to w by h with its top left at (x, y). The source is set after
// scaling, so one image pixel is one unit and the rectangle can use the image's own size.
void drawSurface(cairo_t* cr, cairo_surface_t* s, double x, double y, double w, double h) {
    int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / sw, h / sh);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // Repeats the edge pixels outside the image. Otherwise smoothing would blend the borders with
    // transparency and show faint seams between pieces that touch.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, sw, sh);
    cairo_fill(cr);
    cairo_restore(cr);
}
} // namespace

// Draws the sample screen in layers, from the background up, and returns whether the PNG was
// written. Surfaces handed out by frame are only borrowed: nothing here destroys them.
bool writeScreenPreview(const std::string& path,
                        const std::function<cairo_surface_t*(const std::string&)>& frame,
                        cairo_surface_t* background) {
    static const char* mask[] = {".#######.", "#########", "##.###.##", "####.####", "#########",
                                 "###...###", "#########", ".##.#.##.", "#.#####.#", "##..#..##"};
    const int rows = 10, cols = 9;
    // Centres the nine columns across the width: 675 of 720 pixels leaves 22.5 at each side, and
    // ten rows around y = 595 start at 220.
    const double cell = 75, left = (720 - cols * cell) / 2, top = 595 - rows * cell / 2;
    auto present = [&](int r, int c) {
        // The bounds are tested before the mask is read. Positions off the grid count as missing,
        // which closes the outline around the outer cells.
        return r >= 0 && c >= 0 && r < rows && c < cols && mask[r][c] == '#';
    };
    auto put = [&](cairo_t* cr, const std::string& name, double cx, double cy, double scale = 1) {
        cairo_surface_t* img = frame(name);
        // A picture that frame cannot supply is skipped, so the rest of the screen still appears.
        if (!img) return;
        double w = cairo_image_surface_get_width(img) * scale,
               h = cairo_image_surface_get_height(img) * scale;
        drawSurface(cr, img, cx - w / 2, cy - h / 2, w, h);
    };
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 720, 1280);
    cairo_t* cr = cairo_create(s);
    drawSurface(cr, background, 0, 0, 720, 1280);
    // Scales pieces to 76 pixels per cell while the cells stand 75 apart; the one-pixel overlap
    // hides gaps between neighbours.
    double kx = (cell + 1) / kCellW, ky = (cell + 1) / kCellH;
    auto centre = [&](int r, int c, double& x, double& y) {
        x = left + cell * c + cell / 2;
        y = top + cell * r + cell / 2;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!present(r, c)) continue;
            // The offsets go clockwise from the top left, the order cellPieces expects. Rows grow
            // downward here, so -1 is the row above.
            const int dr[8] = {-1, -1, -1, 0, 1, 1, 1, 0}, dc[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
            bool f[8];
            for (int i = 0; i < 8; ++i)
                f[i] = !present(r + dr[i], c + dc[i]);
            double cx, cy;
            centre(r, c, cx, cy);
            for (const auto& p : cellPieces(f)) {
                cairo_surface_t* img = frame(p.name);
                if (!img) continue;
                double W = cairo_image_surface_get_width(img) * p.sx,
                       H = cairo_image_surface_get_height(img) * p.sy;
                // Finds the piece's left and top edges in units from the anchor. For borders_8.png
                // at (-20, 20) and 30 high, these are -20 and 50; 50 times 0.76 puts the top 38
                // pixels above the centre, half of the 76-pixel cell.
                double pl = p.px - p.ax * W, pt = p.py - p.ay * H + H;
                drawSurface(cr, img, cx + pl * kx, cy - pt * ky, W * kx, H * ky);
            }
        }
    // A separate pass, because outline pieces can reach into neighbouring cells and would cover
    // plates that were already drawn.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!present(r, c)) continue;
            double cx, cy;
            centre(r, c, cx, cy);
            drawSurface(cr, frame(kTex + ((r + c) % 2 ? "map_cell_2.png" : "map_cell_1.png")), cx - cell / 2,
                        cy - cell / 2, cell, cell);
        }
    // A sample of everything that stands on cells: candies, specials and a few obstacles.
    static const char* extras[] = {"block_hori_2", "block_vert_4", "block_bomb_1", "rainbow_ball",
                                   "box_2",        "pot-3",        "padlock_0",    "box_4",
                                   "mbox_4",       "crystal_lit"};
    int e = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!present(r, c)) continue;
            double cx, cy;
            centre(r, c, cx, cy);
            // The jelly goes down before the cell's candy, so it lies beneath; the ice and prison
            // pictures follow it and lie on top.
            if ((r == 4 && c == 4) || (r == 6 && c == 2)) put(cr, kCandy + "jelly_2.png", cx, cy);
            // Spreads the six colours without random numbers, so the preview repeats exactly. Row
            // 2, column 3 gives 14 + 15 + 2 = 31, and 31 % 6 picks block_1.
            int k = (r * 7 + c * 5 + (r * c) / 3) % 6;
            // Scattered cells take the next extra in turn, the first at row 0, column 5, where 25
            // % 11 is 3. The test on e stops reading at the end of the ten names, after which
            // those cells get ordinary candies.
            std::string n = (r * 3 + c * 5) % 11 == 3 && e < 10 ? extras[e++] : "block_" + std::to_string(k);
            put(cr, kCandy + n + ".png", cx, cy);
            if (r == 1 && c == 3) put(cr, kCandy + "ice_2.png", cx, cy);
            if (r == 8 && c == 4) put(cr, kCandy + "prison_1.png", cx, cy);
        }
    const std::string hud = "images/plist/img_atlas1/";
    // The bars and counters are placed by fixed pixel centres on the 720 by 1280 screen. Later
    // pictures cover earlier ones, so each bar or slot comes before what sits on it.
    put(cr, hud + "top_bar.png", 360, 115);
    put(cr, hud + "moves_bg.png", 90, 100);
    put(cr, hud + "score_bar_bg.png", 430, 180);
    put(cr, hud + "score_bar_fill.png", 380, 180);
    for (int i = 0; i < 3; ++i)
        put(cr, hud + (i ? "star_undone.png" : "star_done.png"), 330 + i * 90, 180);
    const char* goals[] = {"mission-block_2", "mission-box", "mission-jelly", "Mission_Bomb"};
    for (int i = 0; i < 4; ++i) {
        put(cr, hud + "target_slot.png", 300 + i * 90, 90);
        put(cr, kCandy + goals[i] + ".png", 300 + i * 90, 90, 0.9);
    }
    // The character is built from three layers sharing x = 650 and one scale; the eyes go 12
    // pixels above the body's centre and the mouth 12 below.
    put(cr, hud + "char_body.png", 650, 100, 0.7);
    put(cr, hud + "char_eyes_open.png", 650, 88, 0.7);
    put(cr, hud + "char_mouth_smile.png", 650, 112, 0.7);
    put(cr, hud + "bottom_bar.png", 360, 1195);
    const char* items[] = {"Item_1", "Item_2", "Item_line", "Item_3"};
    for (int i = 0; i < 4; ++i) {
        put(cr, hud + "booster_slot.png", 150 + i * 140, 1195, 0.85);
        put(cr, "images/plist/img_atlas2/" + std::string(items[i]) + ".png", 150 + i * 140, 1195, 0.85);
        put(cr, hud + "booster_count.png", 190 + i * 140, 1235, 0.8);
    }
    // Dropping the context leaves the surface alive through its own reference, which is released
    // only after the PNG has been written.
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}
