/*
 * Paints the candies, the bombs, the rainbow balls and the small pictures derived from them, and
 * registers each as a named frame in the picture set. A colour index is turned into a name through
 * the settings, and that name then picks both the body shape and the palette colour. The painters
 * layer from back to front: shadow, glossy body, pattern, outline, then highlights. They share one
 * cairo context, whose current path outlives save and restore, so the order of path, fill, clip
 * and stroke calls matters. addCandyPictures ties sizes to painters by wrapping each call in a
 * callback that receives its own context.
 */
#include "Paint.h"
#include "Painters.h"
#include <cmath>

using namespace paint;

namespace {
const char* kSheet = "images/plist/img_candy.plist";
const std::string kFolder = "images/plist/img_candy/";

// The names in "colors" serve as key suffixes twice, under "candy.shapes." and under "palette.",
// so a name added or renamed there needs both entries.
std::string colorName(const ArtParams& art, int c) {
    return art.texts("colors").at(c);
}
Shape candyShape(const ArtParams& art, int c) {
    return shapeByName(art.text("candy.shapes." + colorName(art, c)));
}

// White bands clipped to the body, with soft edges so they read as sugar stripes, not cuts.
void stripeBands(cairo_t* cr, const ArtParams& art, Stripes dir, double cx, double cy, double r,
                 const Rgb& base) {
    int n = art.integer("candy.stripes");
    // The setting is a fraction of the candy's diameter, not of its radius.
    double bw = r * 2 * art.num("candy.stripeWidth");
    double span = r * 1.7;
    for (int i = 0; i < n; ++i) {
        // Band centres split the span evenly and stay symmetric about the middle: with three bands
        // they fall at -0.57r, 0 and +0.57r.
        double t = -span / 2 + span * (i + 0.5) / n;
        cairo_save(cr);
        if (dir == Stripes::Vertical) {
            // Moving first and turning second lets the same horizontal rectangle and gradient
            // below serve for upright bands, with t shifting them sideways.
            cairo_translate(cr, cx + t, cy);
            cairo_rotate(cr, M_PI / 2);
        } else {
            cairo_translate(cr, cx, cy + t);
        }
        // At 2.4r the band is longer than the candy is wide, so its ends and their seams fall
        // outside the body and the caller's clip removes them.
        cairo_rectangle(cr, -r * 1.2, -bw / 2, r * 2.4, bw);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, -bw / 2, 0, bw / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.55);
        cairo_set_source(cr, g);
        // The rectangle has to survive the fill, because the seam is stroked along the same path.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        // A darker seam on each side keeps the bands crisp against light colours.
        setColor(cr, base.darker(0.35), 0.55);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}
} // namespace

Rgb candyColor(const ArtParams& art, int c) {
    return art.color("palette." + colorName(art, c));
}

// Draws one candy centred on cx, cy. With r = 50 and a "candy.outline" of 0.04 the outline is 4
// units wide, half of it outside the shape, so a frame needs some room beyond r.
void drawCandy(cairo_t* cr, const ArtParams& art, int c, double cx, double cy, double r, Stripes stripes) {
    Shape s = candyShape(art, c);
    Rgb base = candyColor(art, c);
    softShadow(
        cr, [&](cairo_t* t) { shapePath(t, s, cx, cy, r); }, r * art.num("candy.shadowDrop") * 2, r * 0.12,
        art.num("candy.shadowAlpha"));
    // Drops whatever path the shadow step or the caller left, which would otherwise be filled
    // along with the body.
    cairo_new_path(cr);
    shapePath(cr, s, cx, cy, r);
    // The fill is relied on to leave the body path in place: the stripe clip or, without stripes,
    // the outline stroke uses it next.
    glossyFill(cr, base, cx, cy, r, 0);
    if (stripes != Stripes::None) {
        cairo_save(cr);
        // Clipping consumes the path and the bands build paths of their own. Restoring lifts the
        // clip but does not bring the path back, so the shape is traced again before the outline.
        cairo_clip(cr);
        stripeBands(cr, art, stripes, cx, cy, r, base);
        cairo_restore(cr);
        shapePath(cr, s, cx, cy, r);
    }
    setColor(cr, base.darker(0.5), 0.9);
    cairo_set_line_width(cr, r * 2 * art.num("candy.outline"));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Inner rim light just inside the outline gives the candy its boiled-sugar depth.
    cairo_save(cr);
    // The rim is the same shape at 80 percent size, nudged up by 0.04r, so it follows the body
    // whatever its form.
    shapePath(cr, s, cx, cy - r * 0.04, r * 0.8);
    setColor(cr, base.lighter(0.55), 0.35);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A drop gets its highlight almost at the centre, the other shapes higher up: for r = 50 that
    // is 2.5 against 19 units above cy.
    double hy = s == Shape::Drop ? cy - r * 0.05 : cy - r * 0.38;
    highlight(cr, cx - r * 0.22, hy, r * 0.38, r * 0.22, art.num("candy.highlight"));
    sparkle(cr, cx + r * 0.35, cy + r * 0.3, r * 0.12, 0.6);
}

// A tint of zero or more is a colour index and gives a ball in shades of that colour; a negative
// tint gives the ball with six colours.
void drawRainbowBall(cairo_t* cr, const ArtParams& art, double cx, double cy, double r, int tint) {
    double R = r * 0.92;
    softShadow(
        cr, [&](cairo_t* t) { cairo_arc(t, cx, cy, R, 0, 2 * M_PI); }, r * 0.1, r * 0.12, 0.4);
    cairo_new_path(cr);
    // A swirl of every candy colour (or of shades of one) twisting into the centre.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_clip(cr);
    const int n = 12;
    // The angle grows by up to 1.6 radians, about 92 degrees, from centre to rim, which bends the
    // straight wedge edges into a swirl.
    const double twist = 1.6;
    for (int i = 0; i < n; ++i) {
        // Each wedge runs outward along its first edge in 16 short steps, follows the rim, and
        // returns along the second edge. Neighbours share an edge because a1 of one wedge is a0 of
        // the next.
        double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
        cairo_move_to(cr, cx, cy);
        for (int k = 1; k <= 16; ++k) {
            double t = k / 16.0;
            cairo_line_to(cr, cx + R * 1.05 * t * std::cos(a0 + twist * t),
                          cy + R * 1.05 * t * std::sin(a0 + twist * t));
        }
        // The arc starts at a0 + twist, exactly where the outward edge ended at t = 1. Its radius
        // of 1.05R overshoots the clip circle, so the visible rim has no gaps.
        cairo_arc(cr, cx, cy, R * 1.05, a0 + twist, a1 + twist);
        for (int k = 16; k >= 1; --k) {
            double t = k / 16.0;
            cairo_line_to(cr, cx + R * 1.05 * t * std::cos(a1 + twist * t),
                          cy + R * 1.05 * t * std::sin(a1 + twist * t));
        }
        cairo_close_path(cr);
        // Without a tint, neighbouring wedges go in pairs: i = 4 and i = 5 both pick colour 2, the
        // second one lightened by 0.3. With a tint, the odd wedges are lightened by 0.55 instead.
        Rgb c = tint >= 0 ? candyColor(art, tint).lighter(i % 2 ? 0.55 : 0.0)
                          : candyColor(art, (i / 2) % 6).lighter(i % 2 ? 0.3 : 0);
        setColor(cr, c);
        cairo_fill(cr);
    }
    // Round it: light centre, darker rim, a rim line.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - R * 0.3, cy - R * 0.35, R * 0.05, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, g);
    // Painting covers the whole clip area, so the shading needs no path and stays inside the ball.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The clip must be gone before the rim line is stroked, or the outer half of that line would
    // be cut off.
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    setColor(cr, {0.25, 0.12, 0.3}, 0.8);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    // The white dot covers the point where the twelve wedge tips meet.
    cairo_arc(cr, cx, cy, R * 0.2, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    highlight(cr, cx - r * 0.25, cy - r * 0.42, r * 0.42, r * 0.24, 0.85);
    sparkle(cr, cx + r * 0.4, cy - r * 0.45, r * 0.18, 0.95);
}

void drawWrappedBomb(cairo_t* cr, const ArtParams& art, int c, double cx, double cy, double r) {
    Rgb base = candyColor(art, c);
    // One wrapper end, mirrored by dir = -1 or 1. Its inner edge lies at 0.5r, inside the body's
    // radius of 0.62r, so the body drawn later hides the joint.
    auto wing = [&](cairo_t* t, double dir) {
        cairo_move_to(t, cx + dir * r * 0.5, cy - r * 0.12);
        cairo_curve_to(t, cx + dir * r * 0.75, cy - r * 0.3, cx + dir * r * 0.9, cy - r * 0.62,
                       cx + dir * r * 1.02, cy - r * 0.5);
        cairo_curve_to(t, cx + dir * r * 0.9, cy - r * 0.2, cx + dir * r * 0.9, cy + r * 0.2,
                       cx + dir * r * 1.02, cy + r * 0.5);
        cairo_curve_to(t, cx + dir * r * 0.9, cy + r * 0.62, cx + dir * r * 0.75, cy + r * 0.3,
                       cx + dir * r * 0.5, cy + r * 0.12);
        cairo_close_path(t);
    };
    auto body = [&](cairo_t* t) { cairo_arc(t, cx, cy, r * 0.62, 0, 2 * M_PI); };
    softShadow(
        cr,
        [&](cairo_t* t) {
            wing(t, -1);
            wing(t, 1);
            body(t);
        },
        r * 0.1, r * 0.12, 0.4);
    cairo_new_path(cr);
    // The ends go down before the body, which has to overlap them.
    for (double dir : {-1.0, 1.0}) {
        wing(cr, dir);
        glossyFill(cr, base.lighter(0.15), cx + dir * r * 0.8, cy, r * 0.45, 0.1);
        // Clears the wing outline left by the fill; otherwise the crinkle stroke would trace it
        // too.
        cairo_new_path(cr);
        // Crinkles on the twisted wrapper ends.
        for (int k = -1; k <= 1; ++k) {
            // The three lines fan outward, from a spacing of 0.06r near the body to 0.32r at the
            // tip.
            cairo_move_to(cr, cx + dir * r * 0.58, cy + k * r * 0.06);
            cairo_line_to(cr, cx + dir * r * 0.95, cy + k * r * 0.32);
        }
        setColor(cr, base.darker(0.45), 0.6);
        cairo_set_line_width(cr, r * 0.04);
        cairo_stroke(cr);
    }
    body(cr);
    glossyFill(cr, base, cx, cy, r * 0.62, 0.08);
    // The wrapper's pattern: white dots, with a swirl that glows as if about to burst.
    cairo_save(cr);
    // Uses the body circle left by the fill as the clip and consumes it, so the first dot starts
    // from an empty path.
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        // Seven dots sit about 51 degrees apart. They reach 0.4r + 0.075r = 0.475r from the
        // centre, well within the body.
        double a = i * 2 * M_PI / 7 + 0.3;
        cairo_arc(cr, cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, r * 0.075, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
    }
    glow(cr, cx, cy, 0, r * 0.35, {1, 1, 0.85}, 0.95, {1, 1, 0.85});
    cairo_restore(cr);
    highlight(cr, cx - r * 0.18, cy - r * 0.32, r * 0.3, r * 0.16, 0.85);
    // Sparks around it: it is about to go off.
    for (int i = 0; i < 4; ++i) {
        // Cairo's y axis points down, so -M_PI / 2 is straight up. The four sparks fan out at
        // -0.75, -0.25, 0.25 and 0.75 radians from there, alternating large and small.
        double a = -M_PI / 2 + (i - 1.5) * 0.5;
        sparkle(cr, cx + std::cos(a) * r * 0.88, cy + std::sin(a) * r * 0.88, r * (i % 2 ? 0.1 : 0.15), 0.95);
    }
}

// The callbacks hold art by reference and the numbers by value. The set keeps them, and
// addFrameCopies takes some out again, so art must outlive the set's use of them.
void addCandyPictures(PictureSet& set, const ArtParams& art) {
    int n = art.integer("candy.size");
    double r = n * art.num("candy.radius");
    double h = n / 2.0;
    // The six here matches the "% 6" in drawRainbowBall and the six colours used by the effect
    // pictures; the "colors" list needs at least that many names.
    for (int c = 0; c < 6; ++c) {
        std::string i = std::to_string(c);
        set.frame(kSheet, kFolder + "block_" + i + ".png", n, n,
                  [&art, c, h, r](cairo_t* cr) { drawCandy(cr, art, c, h, h, r); });
        set.frame(kSheet, kFolder + "block_hori_" + i + ".png", n, n,
                  [&art, c, h, r](cairo_t* cr) { drawCandy(cr, art, c, h, h, r, Stripes::Horizontal); });
        set.frame(kSheet, kFolder + "block_vert_" + i + ".png", n, n,
                  [&art, c, h, r](cairo_t* cr) { drawCandy(cr, art, c, h, h, r, Stripes::Vertical); });
        set.frame(kSheet, kFolder + "block_bomb_" + i + ".png", n, n,
                  [&art, c, h, r](cairo_t* cr) { drawWrappedBomb(cr, art, c, h, h, r * 1.05); });
        set.frame(kSheet, kFolder + "rainbow_" + i + ".png", n, n,
                  [&art, c, h, r](cairo_t* cr) { drawRainbowBall(cr, art, h, h, r * 1.05, c); });
        int g = art.integer("candy.goalIconSize");
        // The goal icon is the plain candy drawn again at its own size, with a radius of 0.4g that
        // leaves a tenth of the frame free on each side.
        set.frame(kSheet, kFolder + "mission-block_" + i + ".png", g, g,
                  [&art, c, g](cairo_t* cr) { drawCandy(cr, art, c, g / 2.0, g / 2.0, g * 0.4); });
        // Shards of the candy that fly off when it breaks (on the candies' page, so the pieces batch
        // with the board).
        set.frame(kSheet, "images/particlePieces/mission - block_" + i + ".png", 24, 24,
                  [&art, c](cairo_t* cr) {
                      polygon(cr, {{4, 6}, {19, 3}, {21, 17}, {8, 21}});
                      glossyFill(cr, candyColor(art, c), 12, 12, 10, 0.08);
                      // Removes the shard's polygon from the path before the highlight is drawn.
                      cairo_new_path(cr);
                      highlight(cr, 10, 8, 5, 3, 0.8);
                  });
    }
    set.frame(kSheet, kFolder + "rainbow_ball.png", n, n,
              [&art, h, r](cairo_t* cr) { drawRainbowBall(cr, art, h, h, r * 1.05); });
    // The glow frame is 12 units larger on each side than the ball's. The gradient reaches zero
    // alpha at the frame's edge, and the corners beyond it keep that last, clear stop.
    set.frame(kSheet, kFolder + "rainbow_glow.png", n + 24, n + 24, [n](cairo_t* cr) {
        double c = (n + 24) / 2.0;
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.9, 0.6, 0.5);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.9, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
    int g = art.integer("candy.goalIconSize");
    // The empty painter draws nothing, leaving a blank picture of icon size.
    set.frame(kSheet, kFolder + "transparent_candy_sprite.png", g, g, [](cairo_t*) {});
    // The two candies overlap on purpose of their offsets, and the horizontal one, drawn second,
    // lies on top.
    set.frame(kSheet, kFolder + "Mission_Line.png", g, g, [&art, g](cairo_t* cr) {
        drawCandy(cr, art, 1, g * 0.4, g * 0.55, g * 0.3, Stripes::Vertical);
        drawCandy(cr, art, 2, g * 0.6, g * 0.45, g * 0.3, Stripes::Horizontal);
    });
    set.frame(kSheet, kFolder + "Mission_Bomb.png", g, g,
              [&art, g](cairo_t* cr) { drawWrappedBomb(cr, art, 4, g / 2.0, g / 2.0, g * 0.44); });
    set.frame("images/img_game_candy.plist", "images/img_game_candy/candy_shine.png", n, n,
              [h, r](cairo_t* cr) {
                  highlight(cr, h - r * 0.2, h - r * 0.4, r * 0.45, r * 0.25, 0.9);
                  sparkle(cr, h + r * 0.35, h - r * 0.45, r * 0.2);
              });
    set.frame("images/img_game_candy.plist", "images/img_game_candy/candy_shadow.png", n, n / 2,
              [n, r](cairo_t* cr) {
                  softShadow(
                      cr,
                      [&](cairo_t* t) {
                          // The scale is in force just while the path is built: the unit circle
                          // becomes an ellipse r wide and 0.35r high from its centre, and
                          // restoring keeps the distortion out of the shadow drawing.
                          cairo_save(t);
                          cairo_translate(t, n / 2.0, n / 4.0);
                          cairo_scale(t, r, r * 0.35);
                          cairo_arc(t, 0, 0, 1, 0, 2 * M_PI);
                          cairo_restore(t);
                      },
                      0, 3, 0.45);
              });
}
