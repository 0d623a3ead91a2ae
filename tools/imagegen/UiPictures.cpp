/*
 * Registers the pictures of the game's dialogs, buttons, icons, stars and loading screen, nearly
 * all on one sheet. Registration stores a size and a lambda; the drawing and the colour lookups
 * happen when that lambda is called later with a cairo context. The helpers above addUiPictures
 * paint the recurring pieces and build on the recipes of the paint namespace. They share the
 * context's current path: a plain fill or stroke consumes it, while the preserve variants and
 * glossyFill keep it, so a cairo_new_path must come before the next shape. Later drawing covers
 * earlier drawing, which is why shadows and dark edges come first.
 */
#include "Paint.h"
#include "Painters.h"
#include <cmath>

using namespace paint;

namespace {
const char* kSheet = "images/plist/img_UI.plist";
const std::string kFolder = "images/plist/UI/";

// The folder becomes part of the frame's name: "icon_play.png" is stored as
// "images/plist/UI/icon_play.png", and that full name is what findFrame compares. Trimming stays
// at its default, on.
void add(PictureSet& set, const std::string& name, int w, int h, std::function<void(cairo_t*)> d) {
    set.frame(kSheet, kFolder + name, w, h, std::move(d));
}

// A raised rounded button: darker base lip, glossy face, shine band.
void button(cairo_t* cr, double w, double h, const Rgb& c) {
    // For h = 110 this gives 46.2, just under half of the 96-high face, so the ends are almost
    // semicircles.
    double r = h * 0.42;
    softShadow(
        cr, [&](cairo_t* t) { roundRect(t, 4, 6, w - 8, h - 10, r); }, 3, 4, 0.4);
    // The lip reaches down to h - 4 and the face drawn over it ends at h - 10, so a strip 6 high
    // stays visible below the face.
    roundRect(cr, 4, 8, w - 8, h - 12, r);
    setColor(cr, c.darker(0.45));
    cairo_fill(cr);
    roundRect(cr, 4, 4, w - 8, h - 14, r);
    vgradFill(cr, 4, h - 10, c.lighter(0.35), c.darker(0.05));
    // The outline strokes the face's own path, which has to be still current after vgradFill.
    setColor(cr, c.darker(0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundRect(cr, 14, 9, w - 28, (h - 14) * 0.38, r * 0.6);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

// The centre sits 2 above the middle to leave room for the lip. For s = 84 the face is centred at
// (42, 40) with radius 37, so it ends at y = 77 and its lip at 80. Glyphs placed on the button
// must allow for this shift.
void roundButton(cairo_t* cr, double s, const Rgb& c) {
    raisedDisc(cr, s / 2, s / 2 - 2, s / 2 - 5, c, 3);
}

// Paints from back to front: shadow, coloured frame, inner board, dot pattern, inner outline, then
// the white dots on the frame. The sizes of borders and dots are fixed, so a larger panel gets
// more dots rather than bigger ones.
void panel(cairo_t* cr, const ArtParams& art, double w, double h) {
    Rgb p = art.color("ui.panel"), e = art.color("ui.panelEdge");
    softShadow(
        cr, [&](cairo_t* t) { roundRect(t, 10, 10, w - 20, h - 20, 40); }, 6, 8, 0.45);
    roundRect(cr, 8, 8, w - 16, h - 18, 42);
    vgradFill(cr, 8, h - 10, e.lighter(0.2), e.darker(0.2));
    // Drops the frame's path; otherwise the inner rectangle would be added to it and the next
    // gradient would fill both.
    cairo_new_path(cr);
    roundRect(cr, 22, 22, w - 44, h - 46, 30);
    vgradFill(cr, 22, h - 24, p, art.color("ui.panelInner"));
    // A faint polka-dot pattern so large panels are not flat.
    cairo_save(cr);
    // Clips to the inner board, whose path is still current here. The new path that follows
    // discards the rectangle, so that the fill below paints just the dots; the clip cuts off those
    // that run over the frame.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Rows lie at y = 40, 84, 128 and so on; y / 44 truncates to 0, 1, 2, so odd rows start at x =
    // 52 instead of 30 and the dots are staggered.
    for (double y = 40; y < h; y += 44)
        for (double x = (static_cast<int>(y / 44) % 2) * 22 + 30; x < w; x += 44) {
            // Without a new sub-path cairo would join each arc to the end of the previous one with
            // a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        }
    setColor(cr, e, 0.08);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill consumed the path and cairo_restore does not bring paths back, so the rectangle is
    // built again for its outline. Being after the restore, the stroke is not clipped to its inner
    // half.
    roundRect(cr, 22, 22, w - 44, h - 46, 30);
    setColor(cr, e.darker(0.3), 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Candy dots along the frame.
    for (double x = 60; x < w - 40; x += 60)
        for (double y : {15.0, h - 18}) {
            // At y = 15 a dot is midway across the top border, which runs from the frame's edge at
            // 8 to the inner board at 22.
            cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1}, 0.55);
            cairo_fill(cr);
        }
}

// Offsets, shadow and shine are fractions of r, so big and small stars keep the same look. With
// glossy false the highlight and sparkle are left out, which is how the empty stars are drawn.
void star(cairo_t* cr, double cx, double cy, double r, const Rgb& c, bool glossy) {
    softShadow(
        cr, [&](cairo_t* t) { roundStarPath(t, cx, cy, r, r * 0.5, 5); }, r * 0.06, r * 0.08, 0.35);
    roundStarPath(cr, cx, cy, r, r * 0.5, 5);
    glossyFill(cr, c, cx, cy, r, 0.07);
    cairo_new_path(cr);
    if (glossy) {
        highlight(cr, cx - r * 0.15, cy - r * 0.3, r * 0.3, r * 0.16, 0.8);
        sparkle(cr, cx + r * 0.5, cy - r * 0.55, r * 0.18);
    }
}

// Everything scales with r: for r = 28 the ring has radius 20.16 and the embossed star reaches
// 12.6 from the centre.
void coin(cairo_t* cr, const ArtParams& art, double cx, double cy, double r) {
    Rgb g = art.color("ui.coin");
    softShadow(
        cr, [&](cairo_t* t) { cairo_arc(t, cx, cy, r, 0, 2 * M_PI); }, r * 0.08, r * 0.1, 0.35);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    glossyFill(cr, g, cx, cy, r, 0.08);
    // glossyFill keeps the rim's path; left in place, it would be joined to the ring by a line and
    // stroked with it.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    setColor(cr, g.darker(0.35), 0.8);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
    roundStarPath(cr, cx, cy, r * 0.45, r * 0.22, 5);
    setColor(cr, g.lighter(0.5));
    cairo_fill(cr);
    highlight(cr, cx - r * 0.25, cy - r * 0.45, r * 0.35, r * 0.15, 0.8);
}

// White icon glyphs with a soft dark edge, drawn in a 100-unit box.
void iconStroke(cairo_t* cr, double width) {
    // The dark line is 6 wider than the white one laid over it, so 3 units show on either side:
    // width 10 gives 16 dark under 10 white. The path is consumed, but the round cap and join stay
    // set on the context for later strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, {0.25, 0.12, 0.25}, 0.55);
    cairo_set_line_width(cr, width + 6);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The 6-wide dark stroke straddles the outline and the white fill then hides its inner half,
// leaving the same 3-unit edge as iconStroke. The stroke must therefore come before the fill.
void iconFill(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, {0.25, 0.12, 0.25}, 0.55);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

// A glossy round badge with a tick or a cross, in a picture of side s.
void badge(cairo_t* cr, const Rgb& c, double s, bool tick) {
    // Positions are fractions of s, but the glyph's dark edge from iconStroke is not: at s = 48 a
    // 4.8 line lies on a 10.8 one, at s = 80 an 8 line on a 14 one, so the edge weighs more in the
    // small marks.
    double m = s / 2, r = s * 0.42;
    cairo_arc(cr, m, m, r, 0, 2 * M_PI);
    glossyFill(cr, c, m, m, r, 0.08);
    cairo_new_path(cr);
    if (tick) {
        cairo_move_to(cr, s * 0.28, s * 0.52);
        cairo_line_to(cr, s * 0.44, s * 0.68);
        cairo_line_to(cr, s * 0.72, s * 0.33);
    } else {
        // The arms of the cross are two sub-paths of one path, so a single iconStroke paints the
        // dark edge of both before any white and neither arm cuts across the other.
        cairo_move_to(cr, s * 0.33, s * 0.33);
        cairo_line_to(cr, s * 0.67, s * 0.67);
        cairo_move_to(cr, s * 0.67, s * 0.33);
        cairo_line_to(cr, s * 0.33, s * 0.67);
    }
    iconStroke(cr, s * 0.1);
}

void icon(PictureSet& set, const std::string& name, std::function<void(cairo_t*)> d) {
    // The scale maps the 100-unit box onto 64 pixels, so line widths shrink too: a 3-unit edge
    // becomes about 1.9 pixels. The painter d is captured by value because the stored lambda
    // outlives this call.
    add(set, name, 64, 64, [d](cairo_t* cr) {
        cairo_scale(cr, 0.64, 0.64);
        d(cr);
    });
}

void speaker(cairo_t* cr) {
    polygon(cr, {{20, 40}, {36, 40}, {56, 22}, {56, 78}, {36, 60}, {20, 60}});
    iconFill(cr);
    // Angle 0 points right, so 0.8 radians to either side of it gives a sound wave opening from
    // the speaker's mouth. iconFill has consumed the body's path, so the arc starts on its own.
    cairo_arc(cr, 58, 50, 18, -0.8, 0.8);
    iconStroke(cr, 6);
}
} // namespace

void addUiPictures(PictureSet& set, const ArtParams& a) {
    // The stored lambdas copy this pointer and use it when they paint, so the ArtParams object
    // must live until the last picture has been drawn.
    const ArtParams* art = &a;
    // Paints nothing, yet remains a usable frame: trimFrame keeps one pixel of a fully transparent
    // picture and here grows it to 2 x 2 to keep the centre offset whole.
    add(set, "empty.png", 8, 8, [](cairo_t*) {});
    add(set, "lobby_img_coin.png", 64, 64, [art](cairo_t* cr) { coin(cr, *art, 32, 32, 28); });
    // The tutorial hole: a soft-cornered square for a 122-unit cell (only its shape matters).
    add(set, "tutorial_mask.png", 122, 122, [](cairo_t* cr) {
        roundRect(cr, 2, 2, 118, 118, 26);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    add(set, "panel_large.png", 620, 780, [art](cairo_t* cr) { panel(cr, *art, 620, 780); });
    add(set, "panel_medium.png", 620, 540, [art](cairo_t* cr) { panel(cr, *art, 620, 540); });
    add(set, "panel_small.png", 560, 380, [art](cairo_t* cr) { panel(cr, *art, 560, 380); });
    add(set, "title_ribbon.png", 480, 110, [art](cairo_t* cr) {
        Rgb r = art->color("ui.ribbon");
        // Multiplying by dir mirrors the ribbon's tail. For -1, x is 40, the tips lie at 2 and the
        // notch at 18; for 1 they are 440, 478 and 462. The tails come first so that the band and
        // its shadow lie over them.
        for (double dir : {-1.0, 1.0}) {
            double x = 240 + dir * 200;
            polygon(cr, {{x, 30}, {x + dir * 38, 30}, {x + dir * 22, 60}, {x + dir * 38, 92}, {x, 92}});
            setColor(cr, r.darker(0.3));
            cairo_fill(cr);
        }
        softShadow(
            cr, [](cairo_t* t) { roundRect(t, 40, 14, 400, 70, 20); }, 4, 5, 0.4);
        roundRect(cr, 40, 14, 400, 70, 20);
        vgradFill(cr, 14, 84, r.lighter(0.3), r.darker(0.1));
        setColor(cr, r.darker(0.45));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        highlight(cr, 240, 28, 170, 10, 0.35);
    });
    add(set, "inner_box.png", 520, 200, [art](cairo_t* cr) {
        roundRect(cr, 4, 4, 512, 192, 24);
        Rgb c = art->color("ui.panelEdge");
        // Both the fill and the outline are translucent, so whatever lies behind the box tints it.
        setColor(cr, c.lighter(0.55), 0.75);
        cairo_fill_preserve(cr);
        setColor(cr, c.darker(0.1), 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    struct Btn {
        const char* name;
        const char* color;
        int w, h;
    };
    // b refers to an element of a temporary list that is gone after the loop, so the painter
    // captures a copy. The name and colour pointers in that copy stay valid because they point to
    // string literals.
    for (const Btn& b :
         {Btn{"btn_green.png", "ui.green", 300, 110}, Btn{"btn_orange.png", "ui.orange", 300, 110},
          Btn{"btn_blue.png", "ui.blue", 300, 110}, Btn{"btn_red.png", "ui.red", 300, 110},
          Btn{"btn_green_small.png", "ui.green", 200, 90}, Btn{"btn_orange_small.png", "ui.orange", 200, 90},
          Btn{"btn_blue_small.png", "ui.blue", 200, 90}, Btn{"btn_grey.png", "ui.grey", 300, 110}})
        add(set, b.name, b.w, b.h, [art, b](cairo_t* cr) { button(cr, b.w, b.h, art->color(b.color)); });
    add(set, "btn_close.png", 84, 84, [art](cairo_t* cr) {
        roundButton(cr, 84, art->color("ui.red"));
        // The cross is centred at (42, 40), matching the face that roundButton places 2 above the
        // middle.
        cairo_move_to(cr, 30, 28);
        cairo_line_to(cr, 54, 52);
        cairo_move_to(cr, 54, 28);
        cairo_line_to(cr, 30, 52);
        iconStroke(cr, 7);
    });
    add(set, "btn_round.png", 110, 110, [art](cairo_t* cr) { roundButton(cr, 110, art->color("ui.blue")); });
    add(set, "btn_round_green.png", 110, 110,
        [art](cairo_t* cr) { roundButton(cr, 110, art->color("ui.green")); });
    add(set, "btn_round_orange.png", 110, 110,
        [art](cairo_t* cr) { roundButton(cr, 110, art->color("ui.orange")); });
    add(set, "btn_plus.png", 56, 56, [art](cairo_t* cr) {
        roundButton(cr, 56, art->color("ui.green"));
        cairo_move_to(cr, 28, 15);
        cairo_line_to(cr, 28, 39);
        cairo_move_to(cr, 16, 27);
        cairo_line_to(cr, 40, 27);
        iconStroke(cr, 6);
    });
    icon(set, "icon_play.png", [](cairo_t* cr) {
        cairo_move_to(cr, 34, 20);
        cairo_line_to(cr, 80, 50);
        cairo_line_to(cr, 34, 80);
        cairo_close_path(cr);
        iconFill(cr);
    });
    icon(set, "icon_replay.png", [](cairo_t* cr) {
        // Angles grow clockwise because y points down. The arc runs from -54 to 243 degrees,
        // leaving a gap of 63 degrees at the top; the arrowhead is painted afterwards over the
        // arc's starting end.
        cairo_arc(cr, 50, 52, 26, -M_PI * 0.3, M_PI * 1.35);
        iconStroke(cr, 10);
        cairo_move_to(cr, 62, 14);
        cairo_line_to(cr, 84, 30);
        cairo_line_to(cr, 60, 42);
        cairo_close_path(cr);
        iconFill(cr);
    });
    icon(set, "icon_home.png", [](cairo_t* cr) {
        polygon(cr, {{50, 16}, {86, 48}, {76, 48}, {76, 82}, {24, 82}, {24, 48}, {14, 48}});
        iconFill(cr);
    });
    icon(set, "icon_settings.png", [](cairo_t* cr) {
        // The inner radius of 30 is close to the outer 38, so the eight points read as short gear
        // teeth. The hub is a coloured disc painted on top, not a transparent hole.
        starPath(cr, 50, 50, 38, 30, 8);
        iconFill(cr);
        cairo_arc(cr, 50, 50, 12, 0, 2 * M_PI);
        setColor(cr, {0.4, 0.3, 0.5});
        cairo_fill(cr);
    });
    icon(set, "icon_map.png", [](cairo_t* cr) {
        polygon(cr, {{14, 26}, {38, 18}, {62, 28}, {86, 20}, {86, 74}, {62, 82}, {38, 72}, {14, 80}});
        iconFill(cr);
        // The creases join corners of the outline at x = 38 and x = 62; if the polygon is changed,
        // these points must move with it.
        cairo_move_to(cr, 38, 18);
        cairo_line_to(cr, 38, 72);
        cairo_move_to(cr, 62, 28);
        cairo_line_to(cr, 62, 82);
        setColor(cr, {0.5, 0.4, 0.6});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    icon(set, "icon_music.png", [](cairo_t* cr) {
        // An open path draws both stems and the beam in one stroke. The note heads come later and
        // cover the lower ends of the stems.
        cairo_move_to(cr, 40, 70);
        cairo_line_to(cr, 40, 22);
        cairo_line_to(cr, 76, 14);
        cairo_line_to(cr, 76, 62);
        iconStroke(cr, 7);
        for (double x : {32.0, 68.0}) {
            // The exact comparison works because x takes its value straight from the literals in
            // the loop. Each head lies 8 left of its stem and 2 below the stem's end.
            cairo_arc(cr, x, x == 32 ? 72 : 64, 10, 0, 2 * M_PI);
            iconFill(cr);
        }
    });
    icon(set, "icon_sound.png", [](cairo_t* cr) { speaker(cr); });
    icon(set, "icon_video.png", [](cairo_t* cr) {
        roundRect(cr, 12, 28, 54, 44, 10);
        iconFill(cr);
        polygon(cr, {{66, 44}, {88, 30}, {88, 70}, {66, 56}});
        iconFill(cr);
    });
    icon(set, "icon_gift.png", [art](cairo_t* cr) {
        // Box, lid, ribbon and bow are layered in that order. The ribbon spans y = 28 to 88, from
        // the top of the lid to the bottom of the box, so it must follow both.
        roundRect(cr, 16, 40, 68, 48, 8);
        glossyFill(cr, art->color("ui.ribbon"), 50, 60, 36, 0.05);
        cairo_new_path(cr);
        roundRect(cr, 10, 28, 80, 16, 6);
        glossyFill(cr, art->color("ui.ribbon").lighter(0.2), 50, 36, 40, 0.05);
        cairo_new_path(cr);
        cairo_rectangle(cr, 44, 28, 12, 60);
        setColor(cr, art->color("ui.star"));
        cairo_fill(cr);
        for (double dir : {-1.0, 1.0}) {
            cairo_arc(cr, 50 + dir * 12, 22, 10, 0, 2 * M_PI);
            setColor(cr, art->color("ui.star"));
            cairo_fill(cr);
        }
    });
    icon(set, "icon_heart.png", [art](cairo_t* cr) {
        heartPath(cr, 50, 52, 38);
        glossyFill(cr, art->color("ui.red"), 50, 52, 38, 0.06);
        cairo_new_path(cr);
        highlight(cr, 36, 36, 10, 6, 0.8);
    });
    add(set, "chk_bg.png", 72, 72, [art](cairo_t* cr) {
        softShadow(
            cr, [](cairo_t* t) { roundRect(t, 6, 6, 60, 60, 14); }, 2, 3, 0.35);
        roundRect(cr, 6, 6, 60, 60, 14);
        vgradFill(cr, 6, 66, {1, 1, 1}, art->color("ui.panelInner"));
        setColor(cr, art->color("ui.panelEdge").darker(0.3));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    add(set, "chk_mark.png", 72, 72, [art](cairo_t* cr) {
        // Uses the two-stroke method of iconStroke with its own colours: 15 dark under 9 light
        // leaves an edge of 3 on either side.
        cairo_move_to(cr, 14, 38);
        cairo_line_to(cr, 30, 54);
        cairo_line_to(cr, 60, 16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, art->color("ui.green").darker(0.5));
        cairo_set_line_width(cr, 15);
        cairo_stroke_preserve(cr);
        setColor(cr, art->color("ui.green").lighter(0.2));
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    });
    add(set, "icon_off.png", 64, 64, [art](cairo_t* cr) {
        cairo_move_to(cr, 12, 12);
        cairo_line_to(cr, 52, 52);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, 12);
        // The white line is kept as a 2.5-wide border around the red one, which separates the
        // slash from an icon beneath it.
        cairo_stroke_preserve(cr);
        setColor(cr, art->color("ui.red"));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    });
    add(set, "star_big.png", 150, 150,
        [art](cairo_t* cr) { star(cr, 75, 78, 68, art->color("ui.star"), true); });
    // Same centre and radius as the full star, so the two outlines coincide when one replaces the
    // other.
    add(set, "star_big_empty.png", 150, 150,
        [art](cairo_t* cr) { star(cr, 75, 78, 68, art->color("ui.starEmpty"), false); });
    add(set, "star_small.png", 56, 56,
        [art](cairo_t* cr) { star(cr, 28, 29, 25, art->color("ui.star"), true); });
    add(set, "star_small_empty.png", 56, 56,
        [art](cairo_t* cr) { star(cr, 28, 29, 25, art->color("ui.starEmpty"), false); });
    // The bar behind a gold count; the layout puts the coin icon at its left end.
    add(set, "coin_bar_bg.png", 240, 64, [](cairo_t* cr) {
        // The radius is half the height of 46, which makes the ends semicircles. The body starts
        // at x = 24, leaving space on the left for the coin.
        roundRect(cr, 24, 10, 210, 46, 23);
        // Opaque: the road's buttons pass under it and must not show through the gold.
        setColor(cr, {0.24, 0.1, 0.3});
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // The goal marks of the dialogs' goal rows, and their copies beside the goal icons for the top bar.
    for (const auto& [sheet, folder] : {std::pair<const char*, std::string>{kSheet, kFolder},
                                        {"images/plist/img_candy.plist", "images/plist/img_candy/"}}) {
        // Registered directly because add() is tied to the UI sheet. The folder differs between
        // the two passes, so the copies have distinct full names and findFrame can tell them
        // apart.
        set.frame(sheet, folder + "mark_done.png", 48, 48,
                  [art](cairo_t* cr) { badge(cr, art->color("ui.green"), 48, true); });
        set.frame(sheet, folder + "mark_fail.png", 48, 48,
                  [art](cairo_t* cr) { badge(cr, art->color("ui.red"), 48, false); });
    }
    add(set, "loading_bar_bg.png", 520, 48, [](cairo_t* cr) {
        // The 4-wide outline takes 2 from the inside, leaving 508 x 36. The bar of
        // loading_bar_fill.png is 496 x 26, so when centred it has a gap of 6 at the ends and 5
        // above and below.
        roundRect(cr, 4, 4, 512, 40, 20);
        setColor(cr, {0.2, 0.08, 0.25}, 0.7);
        cairo_fill_preserve(cr);
        setColor(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    add(set, "loading_bar_fill.png", 500, 30, [art](cairo_t* cr) {
        roundRect(cr, 2, 2, 496, 26, 13);
        vgradFill(cr, 2, 28, art->color("hud.scoreFill").lighter(0.4),
                  art->color("hud.scoreFill").darker(0.1));
        // Without this the bar's own path would be filled again together with the shine band.
        cairo_new_path(cr);
        roundRect(cr, 10, 5, 480, 8, 4);
        setColor(cr, {1, 1, 1}, 0.45);
        cairo_fill(cr);
    });
    add(set, "logo.png", 660, 260, [art](cairo_t* cr) {
        // The index doubles as the candy colour, 0 to 5. The centres run from x = 100 to 560, so
        // the row is balanced around 330, the middle of the logo.
        for (int i = 0; i < 6; ++i)
            drawCandy(cr, *art, i, 100 + i * 92, 214, 26);
        label(cr, "Gleamseeker", 330, 110, 84, art->color("ui.star"), art->color("ui.textOutline"), 9);
        sparkle(cr, 610, 44, 22);
        sparkle(cr, 50, 56, 14);
    });
    add(set, "daily_day.png", 150, 170, [art](cairo_t* cr) {
        softShadow(
            cr, [](cairo_t* t) { roundRect(t, 6, 6, 138, 156, 24); }, 3, 4, 0.35);
        roundRect(cr, 6, 6, 138, 156, 24);
        vgradFill(cr, 6, 162, {1, 1, 1}, art->color("ui.panelInner"));
        setColor(cr, art->color("ui.panelEdge"));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    add(set, "daily_day_today.png", 150, 170, [art](cairo_t* cr) {
        softShadow(
            cr, [](cairo_t* t) { roundRect(t, 6, 6, 138, 156, 24); }, 3, 6, 0.5);
        // The card has the same rectangle as daily_day.png, so swapping the two does not move its
        // edges, although this shadow spreads wider.
        roundRect(cr, 6, 6, 138, 156, 24);
        vgradFill(cr, 6, 162, art->color("ui.star").lighter(0.6), art->color("ui.star"));
        setColor(cr, art->color("ui.orange").darker(0.2));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        sparkle(cr, 124, 24, 12);
    });
    add(set, "daily_day_big.png", 460, 170, [art](cairo_t* cr) {
        softShadow(
            cr, [](cairo_t* t) { roundRect(t, 6, 6, 448, 156, 28); }, 3, 4, 0.35);
        roundRect(cr, 6, 6, 448, 156, 28);
        vgradFill(cr, 6, 162, art->color("ui.ribbon").lighter(0.6), art->color("ui.ribbon").lighter(0.25));
        setColor(cr, art->color("ui.ribbon").darker(0.2));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // The sparkles stand at x = 40, 135, 230, 325 and 420, alternating between y = 26 and y =
        // 136, which is symmetric about the card's middle.
        for (int i = 0; i < 5; ++i)
            sparkle(cr, 40 + i * 95, 26 + (i % 2) * 110, 10);
    });
    add(set, "icon_yes.png", 80, 80, [art](cairo_t* cr) { badge(cr, art->color("ui.green"), 80, true); });
    // "Something waits for you": a red badge with an exclamation mark (a green tick reads as done).
    add(set, "badge_ready.png", 80, 80, [art](cairo_t* cr) {
        cairo_arc(cr, 40, 40, 34, 0, 2 * M_PI);
        glossyFill(cr, art->color("ui.red"), 40, 40, 34, 0.08);
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 20);
        cairo_line_to(cr, 40, 46);
        iconStroke(cr, 9);
        // The dot is filled in plain white after the stroke, so unlike the bar above it, it has no
        // dark edge.
        cairo_arc(cr, 40, 60, 5.5, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    add(set, "label_bg.png", 640, 220, [art](cairo_t* cr) {
        softShadow(
            cr, [](cairo_t* t) { roundRect(t, 10, 10, 620, 196, 36); }, 4, 6, 0.4);
        roundRect(cr, 10, 10, 620, 196, 36);
        vgradFill(cr, 10, 206, art->color("ui.panel"), art->color("ui.panelInner"));
        setColor(cr, art->color("ui.panelEdge"));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    add(set, "img_continue.png", 80, 80, [](cairo_t* cr) {
        // A pointing hand: tap to continue.
        Rgb skin{1, 0.86, 0.72};
        // The finger reaches down to y = 52 while the hand painted next starts at y = 36, so the
        // overlap hides the finger's lower end.
        roundRect(cr, 30, 8, 16, 44, 8);
        glossyFill(cr, skin, 38, 30, 20, 0.08);
        cairo_new_path(cr);
        roundRect(cr, 22, 36, 44, 38, 14);
        glossyFill(cr, skin, 44, 54, 24, 0.06);
        cairo_new_path(cr);
        // Two short creases on the back of the hand separate the folded fingers; they must be
        // drawn after the hand's fill to be visible.
        for (double x : {46.0, 56.0}) {
            cairo_move_to(cr, x, 40);
            cairo_line_to(cr, x, 52);
            setColor(cr, skin.darker(0.4), 0.7);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    });
}
