/*
 * Draws obstacles, cell overlays, goal icons and debris as Cairo vector art and registers them as
 * named frames on one sprite sheet. addObstaclePictures is the way in: it reads the picture sizes
 * from the art settings, then gives the set a closure per picture that scales a design box to
 * pixels and calls a painter. Painters work back to front, and share the Cairo context and its
 * current path, so a path left over from one step would leak into the next. The closures keep a
 * pointer to the ArtParams, which must stay alive as long as they can run.
 */
#include "Paint.h"
#include "Painters.h"
#include <cmath>
#include <cstdint>

using namespace paint;

namespace {
// Debris pieces go on this sheet too; just their name prefix differs from kFolder.
const char* kSheet = "images/plist/img_candy.plist";
const std::string kFolder = "images/plist/img_candy/";

// Every obstacle is designed in a 100-unit box and scaled to its picture size.
using Draw = std::function<void(cairo_t*)>;

// Fits the design box into the frame by its shorter side and centres it on the longer one. A 150 x
// 75 frame with 100 units gives k = 0.75 and a shift of (37.5, 0). The closure copies d and the
// sizes, so it does not depend on this call's arguments afterwards.
void add(PictureSet& set, const std::string& name, int w, int h, Draw d, double units = 100) {
    set.frame(kSheet, kFolder + name, w, h, [d, w, h, units](cairo_t* cr) {
        double k = std::min(w, h) / units;
        // The shift is in pixels, so it has to come before the scale; after it, the offset would
        // be multiplied by k.
        cairo_translate(cr, (w - units * k) / 2, (h - units * k) / 2);
        cairo_scale(cr, k, k);
        d(cr);
    });
}

// Debris has a fixed 32-pixel frame, and 0.32 maps the same 100-unit box onto it. The separate
// folder lets crown.png and letter1.png exist both here and under kFolder without clashing.
void piece(PictureSet& set, const std::string& name, Draw d) {
    set.frame(kSheet, "images/particlePieces/" + name, 32, 32, [d](cairo_t* cr) {
        cairo_scale(cr, 0.32, 0.32);
        d(cr);
    });
}

// A glossy rounded block: the base of boxes, crates and plates.
void block(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& c, double outline = 3) {
    // The shadow goes down first so that the body covers its inner part. The shape is passed as a
    // function because the path has to be built again for the fill.
    softShadow(
        cr, [&](cairo_t* t) { roundRect(t, x, y, w, h, r); }, 3, 3, 0.35);
    roundRect(cr, x, y, w, h, r);
    vgradFill(cr, y, y + h, c.lighter(0.25), c.darker(0.2));
    // The stroke reuses the rectangle's path, so it relies on vgradFill leaving that path in
    // place. Cairo centres a stroke on its path: an outline of 3 reaches 1.5 units outside the
    // given rectangle.
    setColor(cr, c.darker(0.55));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
}

// Expects an empty path, since cairo_arc draws a joining line from any current point, and leaves
// it empty again so calls can follow one another. Unlike block's outline, which is a width in box
// units, the one here is handed to glossyFill, and callers pass small values such as 0.06.
void disc(cairo_t* cr, double x, double y, double r, const Rgb& c, double outline = 0) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    glossyFill(cr, c, x, y, r, outline);
    cairo_new_path(cr);
}

// Level is the number of hits needed: level 1 is plain wood, and levels 2 and 3 add one and two
// bands.
void woodBox(cairo_t* cr, const ArtParams& art, int level) {
    Rgb wood = art.color("palette.wood");
    block(cr, 10, 10, 80, 80, 10, wood);
    for (double y : {33.0, 56.0})
        line(cr, 14, y, 86, y, wood.darker(0.45), 2.5, 0.7);
    // The brace is drawn twice along one diagonal, wide and dark and then narrow and light, which
    // gives it a shaded edge on both sides.
    line(cr, 18, 18, 82, 82, wood.darker(0.3), 6, 0.8);
    line(cr, 18, 18, 82, 82, wood.lighter(0.2), 2, 0.8);
    Rgb metal = art.color("palette.metal");
    // Each further hit needed adds a metal band.
    for (int i = 1; i < level; ++i) {
        // The first band is centred at 22 and the second at 72. A level above 3 would put its
        // extra bands on top of the second one, so it would look like level 3.
        double x = i == 1 ? 22 : 72;
        cairo_rectangle(cr, x - 4, 10, 8, 80);
        vgradFill(cr, 10, 90, metal.lighter(0.3), metal.darker(0.2));
        // Drops the band's rectangle before the rivets; otherwise the first rivet's arc would be
        // joined to it and filled together with it.
        cairo_new_path(cr);
        for (double y : {18.0, 82.0})
            disc(cr, x, y, 2.5, metal.lighter(0.4));
    }
    highlight(cr, 36, 20, 20, 6, 0.45);
}

void ironBox(cairo_t* cr, const ArtParams& art) {
    Rgb m = art.color("palette.metal");
    block(cr, 10, 10, 80, 80, 8, m.darker(0.1));
    roundRect(cr, 20, 20, 60, 60, 6);
    // The plate runs from dark at the top to light at the bottom, the reverse of block's gradient,
    // so it looks sunk into the box.
    vgradFill(cr, 20, 80, m.darker(0.25), m.lighter(0.15));
    cairo_new_path(cr);
    // Rivets sit at 17 and 83, on the rim between the box edge at 10 and the plate edge at 20.
    for (double x : {17.0, 83.0})
        for (double y : {17.0, 83.0})
            disc(cr, x, y, 4, m.lighter(0.35));
    line(cr, 30, 50, 70, 50, m.darker(0.5), 5);
    line(cr, 50, 30, 50, 70, m.darker(0.5), 5);
    highlight(cr, 38, 24, 22, 6, 0.6);
}

void stone(cairo_t* cr, const ArtParams& art) {
    Rgb s = art.color("palette.stone");
    // The outline is a function that builds the path, so glossyObject can lay it down whenever it
    // needs it. The cracks below all meet at (50, 48).
    auto rock = [](cairo_t* t) {
        polygon(t, {{22, 20}, {62, 12}, {88, 34}, {86, 74}, {58, 90}, {18, 82}, {10, 46}});
    };
    glossyObject(cr, rock, s, 46, 46, 44, 0.06, 0.4);
    line(cr, 30, 36, 50, 48, s.darker(0.5), 3);
    line(cr, 50, 48, 70, 40, s.darker(0.5), 3);
    line(cr, 50, 48, 54, 72, s.darker(0.5), 3);
    highlight(cr, 40, 26, 18, 7, 0.55);
}

void tile(cairo_t* cr, const ArtParams& art) {
    Rgb g = art.color("palette.gold");
    roundRect(cr, 4, 4, 92, 92, 12);
    // The fill is slightly transparent, at 0.9, so a little of what lies under the tile shows
    // through.
    vgradFill(cr, 4, 96, g.lighter(0.35), g.darker(0.15), 0.9);
    cairo_new_path(cr);
    roundRect(cr, 14, 14, 72, 72, 8);
    setColor(cr, g.darker(0.35), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    starPath(cr, 50, 52, 18, 8, 4, M_PI / 4);
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
}

// A negative colour means the neutral jar: pale glass, a wooden lid and no candy. From 0 up, the
// colour picks the tint of glass and lid and the candy inside.
void jar(cairo_t* cr, const ArtParams& art, int color) {
    Rgb glass = color < 0 ? Rgb{0.75, 0.9, 1.0} : candyColor(art, color).lighter(0.35);
    auto body = [](cairo_t* t) { roundRect(t, 20, 28, 60, 64, 18); };
    softShadow(cr, body, 3, 3, 0.35);
    // The candy must come before the glass: the glass is filled at 0.55 opacity, so the candy
    // shows through it.
    if (color >= 0) drawCandy(cr, art, color, 50, 62, 20);
    body(cr);
    vgradFill(cr, 28, 92, glass.lighter(0.3), glass.darker(0.1), 0.55);
    setColor(cr, glass.darker(0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Rgb lid = color < 0 ? art.color("palette.wood") : candyColor(art, color);
    // The lid spans y 12 to 30 and the glass starts at 28, so the lid hides the top edge of the
    // jar.
    block(cr, 26, 12, 48, 18, 6, lid);
    highlight(cr, 33, 50, 6, 16, 0.7);
}

// As with jar, a negative colour selects the neutral look, here a cream box with a red ribbon.
void colorBox(cairo_t* cr, const ArtParams& art, int color) {
    Rgb c = color < 0 ? art.color("palette.cream") : candyColor(art, color);
    block(cr, 10, 14, 80, 76, 12, c);
    // A ribbon cross and a bow: a gift box in its colour.
    Rgb rib = color < 0 ? art.color("palette.red") : c.lighter(0.6);
    // Both ribbon strips go into one path and one fill. They run in the same winding direction, so
    // the crossing is filled like the rest.
    cairo_rectangle(cr, 44, 14, 12, 76);
    cairo_rectangle(cr, 10, 46, 80, 12);
    setColor(cr, rib);
    cairo_fill(cr);
    for (double dir : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 50 + dir * 12, 12);
        // The scale turns a unit circle into a 13 x 8 ellipse. It is undone before painting,
        // because Cairo keeps the path points already placed, while a gradient or stroke made
        // under the scale would be stretched. The loops are centred at x 38 and 62 and overlap by
        // 2 units in the middle.
        cairo_scale(cr, 13, 8);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, rib, 50 + dir * 12, 12, 12, 0.08);
        cairo_new_path(cr);
    }
    highlight(cr, 30, 26, 14, 5, 0.6);
}

void padlock(cairo_t* cr, const ArtParams& art, int color) {
    Rgb c = candyColor(art, color);
    Rgb m = art.color("palette.metal");
    // In Cairo y grows downwards, so angles from pi to 2 pi trace the upper half circle, from (30,
    // 40) over the top to (70, 40). The two legs run down to y 50, where the body, drawn
    // afterwards from y 44, hides their ends.
    cairo_arc(cr, 50, 40, 20, M_PI, 2 * M_PI);
    cairo_line_to(cr, 70, 50);
    cairo_move_to(cr, 30, 50);
    cairo_line_to(cr, 30, 40);
    setColor(cr, m.darker(0.4));
    cairo_set_line_width(cr, 11);
    // Keeps the path for a second, thinner stroke: 6 over 11 leaves a dark rim of 2.5 units on
    // both sides of the shackle.
    cairo_stroke_preserve(cr);
    setColor(cr, m.lighter(0.3));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    block(cr, 18, 44, 64, 46, 12, c);
    disc(cr, 50, 62, 7, c.darker(0.6));
    cairo_rectangle(cr, 47, 64, 6, 14);
    setColor(cr, c.darker(0.6));
    cairo_fill(cr);
    highlight(cr, 36, 52, 12, 5, 0.7);
}

// A teardrop from 40 * s above (cx, cy) to 30 * s below it. With cy = 70 and s = 0.45, as in the
// fireplace, that is y 52 to 83.5.
void flame(cairo_t* cr, double cx, double cy, double s) {
    // k shrinks the outline towards (cx, cy) rather than towards its tip, so the inner flame at
    // 0.55 sits inside the outer one with a margin at both ends.
    auto shape = [&](double k) {
        cairo_move_to(cr, cx, cy - 40 * s * k);
        cairo_curve_to(cr, cx + 30 * s * k, cy - 10 * s * k, cx + 28 * s * k, cy + 30 * s * k, cx,
                       cy + 30 * s * k);
        cairo_curve_to(cr, cx - 28 * s * k, cy + 30 * s * k, cx - 30 * s * k, cy - 10 * s * k, cx,
                       cy - 40 * s * k);
        cairo_close_path(cr);
    };
    shape(1);
    vgradFill(cr, cy - 40 * s, cy + 30 * s, {1, 0.85, 0.2}, {1, 0.3, 0.05});
    cairo_new_path(cr);
    shape(0.55);
    cairo_translate(cr, 0, 0);
    vgradFill(cr, cy - 20 * s, cy + 16 * s, {1, 1, 0.85}, {1, 0.8, 0.2});
    cairo_new_path(cr);
}

void fireplace(cairo_t* cr, const ArtParams&) {
    Rgb brick{0.72, 0.3, 0.22};
    block(cr, 8, 16, 84, 76, 8, brick);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Odd rows shift by half the 20-unit step to give a brick bond. Bricks measure 17 x 14
            // on a 20 x 17 grid, so 3 units of the darker base stay visible as mortar.
            double x = 12 + c * 20 + (r % 2) * 10, y = 20 + r * 17;
            if (x > 84) continue;
            roundRect(cr, x, y, 17, 14, 3);
            setColor(cr, brick.lighter(0.12));
            cairo_fill(cr);
        }
    // The opening is painted over the bricks, which is why the brick loop needs no gap for it. The
    // flame then goes on top.
    roundRect(cr, 26, 44, 48, 48, 20);
    setColor(cr, {0.12, 0.06, 0.06});
    cairo_fill(cr);
    cairo_save(cr);
    flame(cr, 50, 70, 0.45);
    cairo_restore(cr);
    block(cr, 4, 10, 92, 12, 5, {0.55, 0.4, 0.35});
}

void keyShape(cairo_t* cr, const ArtParams& art) {
    Rgb g = art.color("palette.gold");
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -M_PI / 4);
    // Bow with a hole (drawn the other way round), shaft and two teeth, all one winding path.
    cairo_new_sub_path(cr);
    // Starting a new sub-path for both arcs stops Cairo from linking them with a line. Under the
    // default winding rule the outer circle counts +1 and the reversed inner one -1, so the middle
    // adds up to 0 and stays open. The shaft starts at x -3, clear of the hole's edge at -16; a
    // shape reaching into the hole would fill it.
    cairo_arc(cr, -22, 0, 20, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, -24, 0, 8, 2 * M_PI, 0);
    cairo_rectangle(cr, -3, -7, 46, 14);
    cairo_rectangle(cr, 24, 6, 8, 14);
    cairo_rectangle(cr, 35, 6, 8, 10);
    glossyFill(cr, g, -10, 0, 40, 0.08);
    cairo_new_path(cr);
    cairo_restore(cr);
    // Placed after the restore, so the shine is given in plain box coordinates and does not turn
    // with the key.
    highlight(cr, 30, 46, 9, 4, 0.8);
}

void keybag(cairo_t* cr, const ArtParams& art) {
    Rgb sack{0.78, 0.58, 0.36};
    // A closed sack outline whose neck, from x 38 to 62 at y 26, is later covered by the ellipse
    // of the gathered top and the red tie.
    auto bag = [](cairo_t* t) {
        cairo_move_to(t, 38, 26);
        cairo_curve_to(t, 10, 40, 10, 92, 50, 92);
        cairo_curve_to(t, 90, 92, 90, 40, 62, 26);
        cairo_close_path(t);
    };
    glossyObject(cr, bag, sack, 50, 60, 40, 0.06, 0.35);
    cairo_save(cr);
    cairo_translate(cr, 50, 24);
    cairo_scale(cr, 14, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    glossyFill(cr, sack.darker(0.1), 50, 24, 14, 0.1);
    cairo_new_path(cr);
    line(cr, 36, 30, 64, 30, art.color("palette.red"), 5);
    cairo_save(cr);
    // Read from the last call back: the key's own box centre (50, 50) moves to the origin, shrinks
    // to 0.45 and lands at (50, 62). This reuses keyShape without giving it a position or size.
    cairo_translate(cr, 50, 62);
    cairo_scale(cr, 0.45, 0.45);
    cairo_translate(cr, -50, -50);
    keyShape(cr, art);
    cairo_restore(cr);
}

void compass(cairo_t* cr, const ArtParams& art) {
    Rgb g = art.color("palette.gold");
    softShadow(
        cr, [](cairo_t* t) { cairo_arc(t, 50, 50, 40, 0, 2 * M_PI); }, 3, 3, 0.35);
    disc(cr, 50, 50, 40, g, 0.06);
    disc(cr, 50, 50, 31, art.color("palette.cream"));
    starPath(cr, 50, 50, 28, 6, 4);
    setColor(cr, {0.35, 0.4, 0.55});
    cairo_fill(cr);
    // The red half of the needle: its tip at y 22 is 28 units above the centre, and its base lies
    // on the centre line, where the hub disc drawn later covers the middle.
    cairo_move_to(cr, 50, 22);
    cairo_line_to(cr, 57, 50);
    cairo_line_to(cr, 43, 50);
    cairo_close_path(cr);
    setColor(cr, art.color("palette.red"));
    cairo_fill(cr);
    disc(cr, 50, 50, 5, g);
    highlight(cr, 40, 32, 14, 7, 0.6);
}

void crownShape(cairo_t* cr, const ArtParams& art) {
    Rgb g = art.color("palette.gold");
    auto crown = [](cairo_t* t) {
        // The points at (10, 30), (50, 20) and (90, 30) are the tips that carry the red gems
        // below, so moving a tip means moving its gem as well.
        polygon(t, {{14, 78}, {10, 30}, {32, 50}, {50, 20}, {68, 50}, {90, 30}, {86, 78}});
    };
    glossyObject(cr, crown, g, 50, 55, 40, 0.06, 0.35);
    block(cr, 12, 72, 76, 14, 5, g.darker(0.1), 2);
    // The middle tip is 10 units higher than the outer ones, hence 18 against 28: a gem centre
    // sits 2 units above its tip.
    for (double x : {10.0, 50.0, 90.0})
        disc(cr, x, x == 50 ? 18 : 28, 6, art.color("palette.red"));
    disc(cr, 50, 79, 5, art.color("palette.blue"));
    highlight(cr, 36, 50, 10, 6, 0.6);
}

void envelope(cairo_t* cr, const ArtParams& art, int level) {
    Rgb paper = art.color("palette.cream");
    block(cr, 10, 22, 80, 58, 8, paper, 2.5);
    cairo_move_to(cr, 12, 26);
    cairo_line_to(cr, 50, 56);
    cairo_line_to(cr, 88, 26);
    setColor(cr, paper.darker(0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The seal is centred on (50, 56), the lowest point of the flap's V, and covers the corner
    // there.
    heartPath(cr, 50, 56, 10);
    glossyFill(cr, art.color("palette.red"), 50, 56, 10, 0.1);
    cairo_new_path(cr);
    // Level 0 is the plain envelope; higher levels get a badge with the number.
    if (level > 0) {
        disc(cr, 80, 24, 14, art.color("palette.blue"), 0.08);
        label(cr, std::to_string(level), 80, 24, 20, {1, 1, 1}, {0.1, 0.1, 0.3}, 2);
    }
}

void crystal(cairo_t* cr, bool lit) {
    Rgb c = lit ? Rgb{0.45, 0.95, 1.0} : Rgb{0.45, 0.4, 0.62};
    if (lit) {
        // The glow has to come first, or it would wash over the gem instead of surrounding it.
        glow(cr, 50, 50, 5, 50, {0.7, 1, 1}, 0.9, {0.4, 0.9, 1});
    }
    auto gem = [](cairo_t* t) { polygon(t, {{50, 8}, {78, 34}, {68, 88}, {32, 88}, {22, 34}}); };
    glossyObject(cr, gem, c, 50, 50, 42, 0.06, 0.35);
    // The facet lines share the gem's corners: one joins the widest points at (22, 34) and (78,
    // 34), and two fan out from the top at (50, 8) to the base at y 88.
    line(cr, 22, 34, 78, 34, c.darker(0.3), 2);
    line(cr, 50, 8, 40, 88, c.lighter(0.4), 2, 0.7);
    line(cr, 50, 8, 60, 88, c.darker(0.2), 2, 0.7);
    highlight(cr, 42, 26, 8, 12, 0.8);
    if (lit) sparkle(cr, 70, 20, 10);
}

void orb(cairo_t* cr) {
    glow(cr, 50, 50, 10, 48, {0.8, 1, 1}, 0.9, {0.3, 0.8, 1});
    disc(cr, 50, 50, 26, {0.4, 0.85, 1.0}, 0.05);
    highlight(cr, 42, 38, 12, 7, 0.9);
}

void lava(cairo_t* cr, const ArtParams& art) {
    Rgb l = art.color("palette.lava");
    roundRect(cr, 8, 8, 84, 84, 22);
    // Bright yellow in the middle, the palette's lava halfway and dark red at the rim, so the cell
    // seems to glow from inside.
    cairo_pattern_t* g = cairo_pattern_create_radial(50, 50, 5, 50, 50, 55);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.4);
    cairo_pattern_add_color_stop_rgb(g, 0.5, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.1, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern as its source, so this gives up just the
    // one from the create call.
    cairo_pattern_destroy(g);
    // Dark crust plates floating on the glow.
    const double plates[][3] = {{28, 30, 12}, {68, 34, 10}, {34, 70, 11}, {70, 70, 13}};
    for (const auto& p : plates) {
        // The plate's x also serves as the last argument, where treasure passes an angle, so the
        // hexagons are turned differently without needing random numbers.
        polygonPath(cr, p[0], p[1], p[2], 6, p[0]);
        setColor(cr, {0.3, 0.12, 0.1}, 0.85);
        cairo_fill(cr);
    }
    // Three bright bubbles at x 42, 50 and 58, with the middle one 6 units lower.
    for (int i = 0; i < 3; ++i)
        disc(cr, 50 + i * 8 - 8, 48 + (i % 2) * 6, 3, {1, 1, 0.7});
}

void mirror(cairo_t* cr, const ArtParams& art) {
    Rgb frame = art.color("palette.purple");
    softShadow(
        cr, [](cairo_t* t) { cairo_arc(t, 50, 50, 40, 0, 2 * M_PI); }, 3, 3, 0.35);
    disc(cr, 50, 50, 40, frame, 0.06);
    cairo_arc(cr, 50, 50, 31, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(20, 20, 80, 80);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.98, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.6, 0.75, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.9, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The streaks run along x + y = 80 and x + y = 102, at right angles to the gradient's
    // direction, so they follow its bands like reflections.
    line(cr, 32, 48, 48, 32, {1, 1, 1}, 5, 0.9);
    line(cr, 40, 62, 62, 40, {1, 1, 1}, 3, 0.7);
}

void goldBar(cairo_t* cr, const ArtParams& art) {
    Rgb g = art.color("palette.gold");
    auto bar = [](cairo_t* t) { polygon(t, {{24, 34}, {76, 34}, {90, 72}, {10, 72}}); };
    glossyObject(cr, bar, g, 50, 50, 40, 0.05, 0.35);
    line(cr, 28, 40, 72, 40, {1, 1, 0.85}, 3, 0.8);
    sparkle(cr, 70, 30, 9);
}

// Level is the number of bubble rings. At 0 the bear is free, without rings or shine, which is the
// look used for the goal icon.
void bear(cairo_t* cr, int level) {
    Rgb fur{0.72, 0.48, 0.3};
    for (double x : {28.0, 72.0})
        disc(cr, x, 28, 12, fur, 0.08);
    disc(cr, 50, 54, 32, fur, 0.05);
    cairo_save(cr);
    cairo_translate(cr, 50, 64);
    cairo_scale(cr, 14, 10);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, {0.95, 0.85, 0.7});
    cairo_fill(cr);
    for (double x : {38.0, 62.0})
        disc(cr, x, 48, 4, {0.1, 0.08, 0.08});
    disc(cr, 50, 60, 5, {0.2, 0.1, 0.08});
    // With y growing downwards, angles between 0 and pi lie below the centre, so this arc is a
    // smile; the 0.2 at both ends shortens it.
    cairo_arc(cr, 50, 64, 6, 0.2, M_PI - 0.2);
    setColor(cr, {0.2, 0.1, 0.08});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Trapped in a bubble: one ring of bubble per hit still needed, bold enough to count at phone size.
    for (int i = 0; i < level; ++i) {
        // Radii are 45, 38 and 31 for three rings. A step of 7 with a stroke of 5 leaves 2 units
        // clear between them, which is what keeps them countable.
        cairo_arc(cr, 50, 52, 45 - i * 7, 0, 2 * M_PI);
        setColor(cr, {0.75, 0.92, 1.0}, 0.6);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    if (level > 0) highlight(cr, 34, 26, 14, 8, 0.7);
}

void pushButton(cairo_t* cr, const ArtParams& art, int level) {
    Rgb base = art.color("palette.metal");
    disc(cr, 50, 56, 40, base.darker(0.2), 0.05);
    Rgb cap = level > 0 ? art.color("palette.red") : art.color("palette.green");
    // The cap's height shows the presses left: level 3 lifts it 17 units, level 1 lifts it 11, and
    // level 0 leaves it at 2, nearly flush, and turns it green.
    double lift = level > 0 ? 8 + level * 3 : 2;
    for (int i = 0; i < level; ++i)
        disc(cr, 50, 56 - i * 3, 30, cap.darker(0.35));
    disc(cr, 50, 56 - lift, 28, cap, 0.06);
    highlight(cr, 42, 42 - lift, 12, 6, 0.8);
    // One white pip per press still needed, readable at phone size.
    for (int i = 0; i < level; ++i)
        disc(cr, 50 + (i - (level - 1) / 2.0) * 18, 58 - lift, 7.5, {1, 1, 1}, 0.04);
}

void lamp(cairo_t* cr, const ArtParams& art, bool on) {
    Rgb glass = on ? Rgb{1, 0.92, 0.45} : Rgb{0.55, 0.55, 0.62};
    if (on) {
        glow(cr, 50, 42, 5, 50, {1, 1, 0.7}, 0.9, {1, 0.8, 0.3});
    }
    cairo_move_to(cr, 32, 24);
    cairo_curve_to(cr, 20, 40, 24, 66, 36, 74);
    cairo_line_to(cr, 64, 74);
    cairo_curve_to(cr, 76, 66, 80, 40, 68, 24);
    cairo_close_path(cr);
    glossyFill(cr, glass, 50, 48, 30, 0.06);
    cairo_new_path(cr);
    Rgb red = art.color("palette.red");
    // The two red caps cover the cut ends of the glass at y 24 and 74, so they must be drawn after
    // it.
    block(cr, 30, 14, 40, 12, 5, red, 2);
    block(cr, 30, 72, 40, 12, 5, red, 2);
    line(cr, 50, 4, 50, 14, {0.4, 0.3, 0.2}, 3);
    if (on) flame(cr, 50, 52, 0.3);
}

void book(cairo_t* cr, const ArtParams& art, int color) {
    Rgb c = candyColor(art, color);
    cairo_save(cr);
    // Moves the origin to the centre of the box, so the book tilts about its own middle and its
    // parts can use coordinates around zero.
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, -0.15);
    block(cr, -28, -36, 56, 72, 6, c);
    cairo_rectangle(cr, -28, -36, 10, 72);
    setColor(cr, c.darker(0.3));
    cairo_fill(cr);
    cairo_rectangle(cr, -8, -18, 28, 8);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    highlight(cr, 56, 28, 12, 5, 0.6);
}

void ice(cairo_t* cr, int level) {
    // Opacity rises with the level: 0.47, 0.62 and 0.77 for levels 1 to 3. What lies under the ice
    // stays visible but gets fainter.
    double a = 0.32 + 0.15 * level;
    roundRect(cr, 4, 4, 92, 92, 16);
    vgradFill(cr, 4, 96, {0.85, 0.97, 1}, {0.55, 0.82, 1}, a);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    line(cr, 16, 30, 30, 14, {1, 1, 1}, 4, 0.85);
    line(cr, 16, 46, 46, 14, {1, 1, 1}, 3, 0.6);
    // Frost grows with every level.
    for (int i = 1; i < level; ++i) {
        // Moving in by 6 on both sides takes 12 off the width, which keeps the frames centred.
        // Level 3 adds frames of 80 and 68 units inside the 92-unit edge; level 1 adds none.
        roundRect(cr, 4 + i * 6, 4 + i * 6, 92 - i * 12, 92 - i * 12, 14);
        setColor(cr, {1, 1, 1}, 0.5);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    sparkle(cr, 78, 22, 8, 0.9);
}

void ropes(cairo_t* cr, const ArtParams& art, int level) {
    Rgb rope = art.color("palette.rope");
    // One rope: a dark stroke of 11 under a light one of 7 forms the edges, then short slanted
    // ticks suggest the twist.
    auto band = [&](double x0, double y0, double x1, double y1) {
        line(cr, x0, y0, x1, y1, rope.darker(0.45), 11);
        line(cr, x0, y0, x1, y1, rope, 7);
        double len = std::hypot(x1 - x0, y1 - y0);
        // t runs from 0 to 1 along the rope, so a step of 10 / len puts the ticks 10 units apart
        // whatever its length. The diagonal, about 119 long, gets 12 of them.
        for (double t = 0.05; t < 1; t += 10 / len)
            line(cr, x0 + (x1 - x0) * t - 2, y0 + (y1 - y0) * t - 3, x0 + (x1 - x0) * t + 2,
                 y0 + (y1 - y0) * t + 3, rope.darker(0.3), 2);
    };
    band(8, 8, 92, 92);
    band(92, 8, 8, 92);
    // Level 1 has just the two diagonals, level 2 adds the horizontal rope and level 3 the
    // vertical one. The knot comes last to hide the crossing at the centre.
    if (level >= 2) band(4, 50, 96, 50);
    if (level >= 3) band(50, 4, 50, 96);
    disc(cr, 50, 50, 9, rope.darker(0.2), 0.1);
}

void jelly(cairo_t* cr, const ArtParams& art, int level) {
    Rgb j = art.color("palette.jelly");
    roundRect(cr, 3, 3, 94, 94, 18);
    // A stronger jelly is both denser and darker at the bottom: opacity is 0.52, 0.69 and 0.86 for
    // levels 1 to 3.
    vgradFill(cr, 3, 97, j.lighter(0.35), j.darker(0.08 * level), 0.35 + 0.17 * level);
    highlight(cr, 30, 18, 20, 6, 0.55);
    // One rim per strength along the cell's edge, the part a candy on top leaves in view.
    for (int i = 0; i < level; ++i) {
        // Insets are 4, 9.5 and 15, and the corner radius drops from 17 to 14 to 11 so the rims
        // stay nearly parallel. The outermost rim is dark and the inner ones light, which sets
        // them apart.
        roundRect(cr, 4 + i * 5.5, 4 + i * 5.5, 92 - i * 11, 92 - i * 11, 17 - i * 3);
        setColor(cr, i == 0 ? j.darker(0.2) : j.lighter(0.55), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void iceCookie(cairo_t* cr, const ArtParams& art, int level) {
    Rgb cookie{0.84, 0.62, 0.38};
    roundRect(cr, 4, 4, 92, 92, 14);
    vgradFill(cr, 4, 96, cookie.lighter(0.2), cookie.darker(0.15));
    cairo_new_path(cr);
    const double chips[][2] = {{26, 28}, {70, 24}, {50, 52}, {24, 72}, {76, 70}};
    for (const auto& c : chips)
        disc(cr, c[0], c[1], 5, art.color("palette.chocolate"));
    // Icing thickens with each level.
    roundRect(cr, 4, 4, 92, 92, 14);
    // The icing covers the chips already drawn, so they fade as the level rises: its opacity is
    // 0.35, 0.55 and 0.75 for levels 1 to 3.
    setColor(cr, {0.85, 0.95, 1}, 0.15 + 0.2 * level);
    cairo_fill(cr);
    for (int i = 0; i < level; ++i) {
        roundRect(cr, 8 + i * 6, 8 + i * 6, 84 - i * 12, 84 - i * 12, 12);
        setColor(cr, {1, 1, 1}, 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// Draws a link around its own centre, so an upright one is the same shape turned by a quarter. The
// 24 x 16 path with its stroke of 9 covers 33 x 25 units.
void chainLink(cairo_t* cr, double cx, double cy, bool upright) {
    Rgb m{0.66, 0.68, 0.78};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upright) cairo_rotate(cr, M_PI / 2);
    roundRect(cr, -12, -8, 24, 16, 8);
    setColor(cr, m.darker(0.6));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, m.lighter(0.35));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Places links every 18 units, flat and upright in turn, starting flat at x0. From 14 to 86 the
// centres are 23, 41, 59 and 77. The link is wider than the step, so neighbours overlap and look
// joined. The last one may reach past x1.
void chainRun(cairo_t* cr, double x0, double x1) {
    for (double x = x0; x < x1; x += 18)
        chainLink(cr, x + 9, 50, static_cast<int>((x - x0) / 18) % 2);
}

// Unlike the painters made for the 100-unit box, this one works directly in the frame's pixels, so
// coins keep one size and a larger relic gets more of them. Both sides must be more than 44 for
// the coin area to have any extent.
void treasure(cairo_t* cr, const ArtParams& art, double w, double h) {
    // A buried hoard: a patch of dug soil with gold coins and gems, a big gem in the middle.
    Rgb soil{0.5, 0.32, 0.2};
    auto patch = [&](cairo_t* t) { roundRect(t, 6, 6, w - 12, h - 12, std::min(w, h) * 0.3); };
    patch(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::max(w, h) * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0, soil.r, soil.g, soil.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, soil.r * 0.6, soil.g * 0.6, soil.b * 0.6, 0.9);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, soil.darker(0.5), 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The seed comes from the size alone, so a relic looks the same on each run, while the four
    // sizes used here give four different seeds, from 2475 to 7200.
    uint32_t seed = static_cast<uint32_t>(w * 31 + h);
    auto rnd = [&]() {
        seed = seed * 1664525u + 1013904223u;
        // The generator wraps at 32 bits, as unsigned arithmetic does. Dropping the low 8 bits,
        // the least random ones in this kind of generator, leaves 24, so the result is at least 0
        // and below 1.
        return (seed >> 8) / double(1 << 24);
    };
    Rgb g = art.color("palette.gold");
    // One coin per 900 square pixels, rounded down: 75 x 150 gives 12 and 225 x 225 gives 56.
    int coins = static_cast<int>(w * h / 900);
    for (int i = 0; i < coins; ++i) {
        // Centres stay 22 from the frame, so a coin of radius 9 keeps 7 pixels inside the soil's
        // edge at 6. A coin takes three random numbers in the order x, y, squash; adding or
        // removing one changes the layout of the coins after it.
        double x = 22 + rnd() * (w - 44), y = 22 + rnd() * (h - 44);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.6 + rnd() * 0.4);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, g, x, y, 9, 0.12);
        cairo_new_path(cr);
    }
    // The gem follows the shorter side, with a radius of 19.5 on a relic 75 wide, and is drawn
    // over any coins in the middle.
    double r = std::min(w, h) * 0.26;
    polygonPath(cr, w / 2, h / 2, r, 6, M_PI / 6);
    glossyFill(cr, art.color("palette.blue"), w / 2, h / 2, r, 0.07);
    cairo_new_path(cr);
    polygonPath(cr, w / 2, h / 2 - r * 0.1, r * 0.55, 6, M_PI / 6);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
    sparkle(cr, w / 2 + r * 0.6, h / 2 - r * 0.7, r * 0.3);
}

void bigCup(cairo_t* cr, const ArtParams& art) {
    Rgb g = art.color("palette.gold");
    auto cup = [](cairo_t* t) {
        cairo_move_to(t, 26, 16);
        cairo_line_to(t, 74, 16);
        cairo_curve_to(t, 74, 50, 64, 62, 50, 64);
        cairo_curve_to(t, 36, 62, 26, 50, 26, 16);
        cairo_close_path(t);
    };
    softShadow(cr, cup, 3, 3, 0.35);
    for (double dir : {-1.0, 1.0}) {
        // Handles are full circles centred on the cup's upper corners at x 24 and 76. The cup is
        // painted afterwards and hides their inner part, so they must come before it.
        cairo_arc(cr, 50 + dir * 26, 30, 11, 0, 2 * M_PI);
        setColor(cr, g.darker(0.35));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    cup(cr);
    glossyFill(cr, g, 50, 38, 30, 0.05);
    cairo_new_path(cr);
    cairo_rectangle(cr, 44, 62, 12, 14);
    setColor(cr, g.darker(0.2));
    cairo_fill(cr);
    block(cr, 30, 76, 40, 12, 4, g.darker(0.1), 2);
    starPath(cr, 50, 36, 10, 4.5, 5);
    setColor(cr, {1, 1, 0.9});
    cairo_fill(cr);
    highlight(cr, 38, 26, 6, 12, 0.8);
}

void vault(cairo_t* cr, const ArtParams& art) {
    Rgb m = art.color("palette.metal");
    block(cr, 6, 8, 88, 86, 10, m.darker(0.15));
    roundRect(cr, 14, 16, 72, 70, 8);
    vgradFill(cr, 16, 86, m.darker(0.35), m.darker(0.1));
    cairo_new_path(cr);
    disc(cr, 50, 51, 16, m.lighter(0.2), 0.08);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        // Six spokes, 60 degrees apart, reach 22 units out, 6 beyond the wheel's disc. They start
        // at the centre, where the gold hub covers the ends.
        line(cr, 50, 51, 50 + std::cos(a) * 22, 51 + std::sin(a) * 22, m.darker(0.4), 4);
    }
    disc(cr, 50, 51, 6, art.color("palette.gold"));
    for (double y : {28.0, 74.0})
        block(cr, 84, y - 6, 8, 12, 2, m.lighter(0.3), 1.5);
}

void bookshelf(cairo_t* cr, const ArtParams& art) {
    Rgb wood = art.color("palette.wood");
    block(cr, 6, 4, 88, 92, 8, wood);
    // Two dark compartments, y 14 to 50 and 56 to 92, are left empty; the shelf boards below them
    // are drawn last, over their lower edges.
    for (double y : {14.0, 56.0}) {
        roundRect(cr, 12, y, 76, 36, 4);
        setColor(cr, wood.darker(0.55));
        cairo_fill(cr);
    }
    line(cr, 10, 52, 90, 52, wood.lighter(0.2), 5);
    line(cr, 10, 94, 90, 94, wood.lighter(0.2), 5);
}

void umbrella(cairo_t* cr, const ArtParams& art) {
    Rgb c = art.color("palette.cream");
    cairo_move_to(cr, 8, 52);
    cairo_curve_to(cr, 10, 12, 90, 12, 92, 52);
    // The hem is five scallops of 16.8 units, a fifth of the 84-unit canopy. The dome ends on the
    // right at x 92, so i counts down and the path walks back to the left: the first scallop ends
    // at 75.2 and the last at 8.
    for (int i = 4; i >= 0; --i)
        cairo_curve_to(cr, 8 + i * 16.8 + 12, 44, 8 + i * 16.8 + 4, 44, 8 + i * 16.8, 52);
    cairo_close_path(cr);
    glossyFill(cr, c, 50, 36, 42, 0.05);
    cairo_new_path(cr);
    line(cr, 50, 20, 50, 80, {0.4, 0.3, 0.3}, 4);
    cairo_arc_negative(cr, 42, 80, 8, 0, M_PI);
    setColor(cr, {0.4, 0.3, 0.3});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    disc(cr, 50, 16, 4, art.color("palette.gold"));
}

// Piece i of the canopy (colour i), so the layout can light them one by one.
void umbrellaPiece(cairo_t* cr, const ArtParams& art, int i) {
    // A piece covers 36 degrees of the upper half circle, from the left for i = 0 to the right for
    // i = 4. Its centre at (50, 52) and radius of 42 match the hem line and width of the umbrella
    // picture, so both line up when laid over each other in frames of the same size.
    double a0 = M_PI + i * M_PI / 5, a1 = a0 + M_PI / 5;
    cairo_move_to(cr, 50, 52);
    cairo_arc(cr, 50, 52, 42, a0, a1);
    cairo_close_path(cr);
    glossyFill(cr, candyColor(art, i), 50, 40, 40, 0.05);
    cairo_new_path(cr);
}

void timebomb(cairo_t* cr, const ArtParams& art, int c) {
    Rgb col = candyColor(art, c);
    // The fuse is drawn before the ball, which hides its lower end, and the sparkle sits at its
    // upper end.
    line(cr, 62, 24, 74, 10, {0.45, 0.35, 0.25}, 6);
    sparkle(cr, 77, 8, 11);
    disc(cr, 50, 56, 36, col, 0.06);
    // A clock face for the moves left, which the layout writes in the middle.
    disc(cr, 50, 58, 23, {1, 1, 1});
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Twelve hour marks, 30 degrees apart, from radius 18 to 21 on a face of 23, so the middle
        // stays clear for the number.
        line(cr, 50 + 18 * std::cos(a), 58 + 18 * std::sin(a), 50 + 21 * std::cos(a), 58 + 21 * std::sin(a),
             col.darker(0.4), 2);
    }
    highlight(cr, 36, 34, 12, 7, 0.8);
}

// Colour and opacity of a splinter: 1 for solid material, less for glass and ice.
struct Shard {
    Rgb color;
    double alpha;
};

void shard(cairo_t* cr, const Shard& s) {
    polygon(cr, {{18, 26}, {70, 12}, {86, 64}, {36, 86}});
    // The gradient runs from y 12 to 86, the top and bottom corners of the splinter. Opacity is
    // part of both stops, because a gradient source has no separate alpha.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 12, 0, 86);
    Rgb l = s.color.lighter(0.4), d = s.color.darker(0.2);
    cairo_pattern_add_color_stop_rgba(g, 0, l.r, l.g, l.b, s.alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, d.r, d.g, d.b, s.alpha);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}
} // namespace

// Registers the pictures in three sizes: candy size for items on the board, goal size for icons
// and tile size for overlays that cover a cell. A further size, two candies plus 6 pixels, serves
// the large obstacles. The argument a must outlive the closures given to the set, since they read
// colours through a pointer to it.
void addObstaclePictures(PictureSet& set, const ArtParams& a) {
    const ArtParams* art = &a;
    int n = a.integer("candy.size"), g = a.integer("candy.goalIconSize"), t = a.integer("board.tileSize");
    int big = 2 * n + 6;
    // Registers one drawing twice, at candy and at goal size. An empty goal name leaves out the
    // second, as the neutral colour box does.
    auto both = [&](const std::string& name, const std::string& goal, Draw d) {
        add(set, name, n, n, d);
        if (!goal.empty()) add(set, goal, g, g, d);
    };
    both("pot-normal.png", "mission-pot_normal.png", [art](cairo_t* cr) { jar(cr, *art, -1); });
    both("mission-color_box.png", "", [art](cairo_t* cr) { colorBox(cr, *art, -1); });
    for (int c = 0; c < 6; ++c) {
        std::string i = std::to_string(c);
        // The loop variable is captured by value; a reference would no longer be valid if the
        // closure ran after this pass. The same holds for the levels below.
        add(set, "pot-" + i + ".png", n, n, [art, c](cairo_t* cr) { jar(cr, *art, c); });
        add(set, "box_1-color_" + i + ".png", n, n, [art, c](cairo_t* cr) { colorBox(cr, *art, c); });
        add(set, "padlock_" + i + ".png", n, n, [art, c](cairo_t* cr) { padlock(cr, *art, c); });
        add(set, "book_" + i + ".png", n, n, [art, c](cairo_t* cr) { book(cr, *art, c); });
        add(set, "timebomb_" + i + ".png", n, n, [art, c](cairo_t* cr) { timebomb(cr, *art, c); });
    }
    add(set, "book_one.png", g, g, [art](cairo_t* cr) { book(cr, *art, 2); });
    for (int l = 1; l <= 3; ++l) {
        std::string i = std::to_string(l);
        add(set, "box_" + i + ".png", n, n, [art, l](cairo_t* cr) { woodBox(cr, *art, l); });
        add(set, "bear_" + i + ".png", n, n, [l](cairo_t* cr) { bear(cr, l); });
        add(set, "button_" + i + ".png", n, n, [art, l](cairo_t* cr) { pushButton(cr, *art, l); });
        add(set, "jelly_" + i + ".png", t, t, [art, l](cairo_t* cr) { jelly(cr, *art, l); });
        add(set, "ice_cookie_" + i + ".png", t, t, [art, l](cairo_t* cr) { iceCookie(cr, *art, l); });
        add(set, "ice_" + i + ".png", t, t, [l](cairo_t* cr) { ice(cr, l); });
        add(set, "prison_" + i + ".png", t, t, [art, l](cairo_t* cr) { ropes(cr, *art, l); });
    }
    // Goal icons fix one level of the same painters, so a change to a painter alters both board
    // picture and icon. Jelly and ice use level 2, the box and ropes level 1.
    add(set, "mission-box.png", g, g, [art](cairo_t* cr) { woodBox(cr, *art, 1); });
    add(set, "mission-jelly.png", g, g, [art](cairo_t* cr) { jelly(cr, *art, 2); });
    add(set, "mission-ice.png", g, g, [](cairo_t* cr) { ice(cr, 2); });
    add(set, "mission-prison_1.png", g, g, [art](cairo_t* cr) { ropes(cr, *art, 1); });
    // Level 0 is the finished state: the bear without its bubble and, below, the button pressed
    // down and green.
    add(set, "bear.png", g, g, [](cairo_t* cr) { bear(cr, 0); });
    add(set, "button.png", g, g, [art](cairo_t* cr) { pushButton(cr, *art, 0); });
    both("box_4.png", "mission-iron_box.png", [art](cairo_t* cr) { ironBox(cr, *art); });
    add(set, "mbox_4.png", n, n, [art](cairo_t* cr) { stone(cr, *art); });
    add(set, "mbox_3.png", t, t, [art](cairo_t* cr) { tile(cr, *art); });
    both("drop_1.png", "mission-escape1.png", [art](cairo_t* cr) {
        // Cherries: the first kind of drop.
        cairo_move_to(cr, 36, 62);
        // Two stems in one path, parted by the second move_to, meet at (64, 12). Their lower ends
        // lie inside the cherries drawn next, which cover them.
        cairo_curve_to(cr, 40, 36, 52, 20, 64, 12);
        cairo_move_to(cr, 68, 60);
        cairo_curve_to(cr, 66, 40, 64, 24, 64, 12);
        setColor(cr, {0.3, 0.55, 0.2});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        disc(cr, 34, 68, 19, art->color("palette.red"), 0.06);
        disc(cr, 68, 66, 19, art->color("palette.red"), 0.06);
        highlight(cr, 28, 60, 6, 4, 0.9);
        highlight(cr, 62, 58, 6, 4, 0.9);
    });
    both("drop_2.png", "mission-escape2.png", [art](cairo_t* cr) {
        // An acorn: the second kind of drop.
        cairo_save(cr);
        cairo_translate(cr, 50, 60);
        cairo_scale(cr, 26, 30);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, art->color("palette.orange"), 50, 60, 28, 0.05);
        cairo_new_path(cr);
        // The cap is the upper half of a circle, closed by a straight edge at y 42. It is painted
        // after the nut, whose top reaches y 30, so that it covers it.
        cairo_arc(cr, 50, 42, 30, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        glossyFill(cr, art->color("palette.chocolate"), 50, 30, 30, 0.05);
        cairo_new_path(cr);
        line(cr, 50, 14, 54, 4, art->color("palette.chocolate"), 5);
        highlight(cr, 40, 60, 6, 10, 0.7);
    });
    set.frame(kSheet, kFolder + "block_escape-big.png", big, big, [art, big](cairo_t* cr) {
        cairo_scale(cr, big / 100.0, big / 100.0);
        bigCup(cr, *art);
    });
    add(set, "mission-escape-big.png", g, g, [art](cairo_t* cr) { bigCup(cr, *art); });
    add(set, "fireplace.png", n, n, [art](cairo_t* cr) { fireplace(cr, *art); });
    add(set, "fire_flame.png", g, g, [](cairo_t* cr) { flame(cr, 50, 56, 1.0); });
    add(set, "keybag.png", n, n, [art](cairo_t* cr) { keybag(cr, *art); });
    add(set, "key.png", g, g, [art](cairo_t* cr) { keyShape(cr, *art); });
    add(set, "nachimpan.png", n, n, [art](cairo_t* cr) { compass(cr, *art); });
    add(set, "crown.png", g, g, [art](cairo_t* cr) { crownShape(cr, *art); });
    add(set, "crown_socket.png", n, n, [art](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 50, 70);
        cairo_scale(cr, 36, 14);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, art->color("palette.purple"), 50, 66, 36, 0.06);
        cairo_new_path(cr);
    });
    add(set, "letter0.png", g, g, [art](cairo_t* cr) { envelope(cr, *art, 0); });
    for (int l = 1; l <= 5; ++l) {
        add(set, "letter" + std::to_string(l) + ".png", n, n,
            [art, l](cairo_t* cr) { envelope(cr, *art, l); });
        // The shards for letters 1 to 5 look the same; just the name differs.
        piece(set, "letter" + std::to_string(l) + ".png", [art](cairo_t* cr) {
            shard(cr, {art->color("palette.cream"), 1});
        });
    }
    add(set, "crystal_dark.png", n, n, [](cairo_t* cr) { crystal(cr, false); });
    add(set, "crystal_lit.png", n, n, [](cairo_t* cr) { crystal(cr, true); });
    add(set, "Oven_ball.png", g, g, [](cairo_t* cr) { orb(cr); });
    both("lava.png", "mission-lava.png", [art](cairo_t* cr) { lava(cr, *art); });
    add(set, "mirror.png", n, n, [art](cairo_t* cr) { mirror(cr, *art); });
    add(set, "glod_bar.png", g, g, [art](cairo_t* cr) { goldBar(cr, *art); });
    add(set, "lamp.png", g, g, [art](cairo_t* cr) { lamp(cr, *art, true); });
    add(set, "lamp_off.png", n, n, [art](cairo_t* cr) { lamp(cr, *art, false); });
    add(set, "lamp_on.png", n, n, [art](cairo_t* cr) { lamp(cr, *art, true); });
    // The frame is 20 pixels larger than a candy, so a glow centred on the lamp reaches 10 pixels
    // past it on all sides.
    add(set, "lamp_glow.png", n + 20, n + 20, [](cairo_t* cr) {
        glow(cr, 50, 50, 0, 50, {1, 0.95, 0.6}, 0.85, {1, 0.8, 0.3});
    });
    // Large frames are square, so a plain scale of big / 100 fills them and no centring is needed.
    auto bigFrame = [&](const std::string& name, Draw d) {
        set.frame(kSheet, kFolder + name, big, big, [d, big](cairo_t* cr) {
            cairo_scale(cr, big / 100.0, big / 100.0);
            d(cr);
        });
    };
    bigFrame("vault.png", [art](cairo_t* cr) { vault(cr, *art); });
    bigFrame("bookshelf.png", [art](cairo_t* cr) { bookshelf(cr, *art); });
    bigFrame("umbrella.png", [art](cairo_t* cr) { umbrella(cr, *art); });
    add(set, "mission-umbrella.png", g, g, [art](cairo_t* cr) { umbrella(cr, *art); });
    for (int i = 0; i < 5; ++i)
        bigFrame("umbrella_piece_" + std::to_string(i) + ".png",
                 [art, i](cairo_t* cr) { umbrellaPiece(cr, *art, i); });
    add(set, "chain_center.png", n, n, [](cairo_t* cr) { chainRun(cr, 14, 86); });
    // The end pieces are half as wide as they are high, so add would scale them by the shorter
    // side and halve the links. Scaling by n / 100 keeps the links the same size as in
    // chain_center; the visible area is then 50 x 100 units, and the last link is cut off at the
    // right edge.
    set.frame(kSheet, kFolder + "chain_left.png", n / 2, n, [n](cairo_t* cr) {
        cairo_scale(cr, n / 100.0, n / 100.0);
        chainRun(cr, 0, 40);
    });
    set.frame(kSheet, kFolder + "chain_right.png", n / 2, n, [n](cairo_t* cr) {
        cairo_scale(cr, n / 100.0, n / 100.0);
        // Shifts the design box left by half, so this frame shows units 50 to 100: the link
        // centred at 67 appears at 17.
        cairo_translate(cr, -50, 0);
        chainRun(cr, 58, 100);
    });
    // Ground relics by size in cells (rows x columns): 2x1, 2x2, 3x2, 3x3.
    const int sizes[4][2] = {{2, 1}, {2, 2}, {3, 2}, {3, 3}};
    for (int i = 0; i < 4; ++i) {
        // The table holds rows first, so the width comes from the second number. The entry 2 x 1
        // becomes a frame 75 wide and 150 high, at 75 pixels a cell.
        int w = sizes[i][1] * 75, h = sizes[i][0] * 75;
        set.frame(kSheet, kFolder + "ground_" + std::to_string(i + 1) + ".png", w, h,
                  [art, w, h](cairo_t* cr) { treasure(cr, *art, w, h); });
    }
    piece(set, "ice_oven.png", [](cairo_t* cr) { shard(cr, {{0.8, 0.95, 1}, 0.85}); });
    piece(set, "wired.png", [art](cairo_t* cr) { line(cr, 20, 70, 80, 30, art->color("palette.rope"), 14); });
    piece(set, "padlock_chain.png", [](cairo_t* cr) {
        // chainLink has a fixed size, so it is doubled to fill the piece; the centre (25, 25) then
        // lands at (50, 50), the middle of the box.
        cairo_scale(cr, 2, 2);
        chainLink(cr, 25, 25, false);
    });
    piece(set, "pot_Break_01.png", [](cairo_t* cr) { shard(cr, {{0.75, 0.9, 1}, 0.7}); });
    piece(set, "box_nomal_splinter_02.png", [art](cairo_t* cr) {
        shard(cr, {art->color("palette.wood"), 1});
    });
    piece(set, "Par_Lava_break.png",
          [art](cairo_t* cr) { disc(cr, 50, 50, 34, art->color("palette.lava"), 0.05); });
    piece(set, "crown.png", [art](cairo_t* cr) { shard(cr, {art->color("palette.gold"), 1}); });
}
