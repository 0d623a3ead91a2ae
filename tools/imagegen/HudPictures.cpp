/*
 * Draws the pictures of the play screen's bars, boosters and mascot, and registers each as a named
 * frame on one of two sprite sheets. addHudPictures is the entry point: it ties the small drawing
 * functions above it to sizes and palette colours and hands the resulting callbacks to the
 * PictureSet. The callbacks reach the colours through one shared ArtParams pointer, so that object
 * has to live for as long as the set may still draw. Inside a picture the order of calls is the
 * stacking order, back to front, and a path left over from one shape would join the next.
 */
#include "Paint.h"
#include "Painters.h"
#include <cmath>

using namespace paint;

namespace {
const char* kHud = "images/plist/img_atlas1.plist";
// The folder is a std::string, unlike the sheet path, so that adding a picture name to it builds
// the frame's full name.
const std::string kHudFolder = "images/plist/img_atlas1/";
const char* kItems = "images/plist/img_atlas2.plist";
const std::string kItemFolder = "images/plist/img_atlas2/";

// The round rectangle runs 40 units past the picture on the side that touches the screen edge, so
// only the inner corners look round. For the 720 x 230 top bar it spans y -40 to 220, and for the
// 170 high bottom bar 10 to 210. The 10 units left on the inner side give the shadow room.
void bar(cairo_t* cr, const ArtParams& art, double w, double h, bool top) {
    Rgb c = art.color("hud.bar"), e = art.color("hud.barEdge");
    double r = 40;
    softShadow(
        cr, [&](cairo_t* t) { roundRect(t, 8, top ? -r : 10, w - 16, h - 10 + r, r); }, top ? 4 : -4, 6,
        0.45);
    roundRect(cr, 8, top ? -r : 10, w - 16, h - 10 + r, r);
    vgradFill(cr, 0, h, c.lighter(top ? 0.15 : 0.05), c.darker(top ? 0.15 : 0.25), 0.95);
    // Soft candy-cane stripes and a gloss band give the bar the same sugar finish as the candies.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Each stripe leans right by h between its bottom and its top. Starting at -h puts the top of
    // the first stripe at x = 0; starting at 0 would leave the upper left corner bare. Stripes are
    // 24 wide on a step of 56, so the gaps are 32.
    for (double x = -h; x < w + h; x += 56) {
        polygon(cr, {{x, h + 10}, {x + 24, h + 10}, {x + 24 + h, -10}, {x + h, -10}});
    }
    setColor(cr, {1, 1, 1}, 0.05);
    cairo_fill(cr);
    double gy = top ? 12 : 18;
    // The radius is half the band's height, which turns both ends into half circles: 50.6 high
    // with radius 25.3 on the top bar.
    roundRect(cr, 30, gy, w - 60, h * 0.22, h * 0.11);
    setColor(cr, {1, 1, 1}, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    setColor(cr, e);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The 3 unit inset keeps the 2.5 wide stroke inside the picture, since half of it falls outside
// the path. The fill has to preserve the path because the stroke reuses it.
void slot(cairo_t* cr, double w, double h, double r, double alpha) {
    roundRect(cr, 3, 3, w - 6, h - 6, r);
    setColor(cr, {0.15, 0.05, 0.2}, alpha);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Everything scales with s: at 44 the centre is (22, 23), the outer radius 19.36 and the inner one
// half of that. Both star states share this shape, so swapping one for the other moves nothing;
// only the earned one gets the gloss.
void hudStar(cairo_t* cr, double s, const Rgb& c, bool gloss) {
    double r = s * 0.44, cx = s / 2, cy = s / 2 + 1;
    roundStarPath(cr, cx, cy, r, r * 0.5, 5);
    glossyFill(cr, c, cx, cy, r, 0.08);
    cairo_new_path(cr);
    if (gloss) highlight(cr, cx - r * 0.15, cy - r * 0.3, r * 0.3, r * 0.15, 0.8);
}

// Booster pictures in a 100-unit box.
void pickaxe(cairo_t* cr, const ArtParams& art) {
    // The handle comes first so that the metal head covers its upper end.
    line(cr, 30, 84, 66, 38, art.color("palette.wood"), 12);
    cairo_move_to(cr, 30, 26);
    cairo_curve_to(cr, 52, 14, 76, 22, 90, 44);
    cairo_curve_to(cr, 74, 36, 60, 36, 52, 42);
    cairo_curve_to(cr, 50, 36, 42, 30, 30, 26);
    cairo_close_path(cr);
    glossyFill(cr, art.color("palette.metal"), 60, 32, 30, 0.06);
    cairo_new_path(cr);
    highlight(cr, 56, 24, 12, 4, 0.8);
}

void crossLines(cairo_t* cr, const ArtParams& art) {
    drawCandy(cr, art, 1, 50, 50, 26, Stripes::Horizontal);
    // One arrowhead pointing right is turned about the candy's centre by 0, 90, 180 and 270
    // degrees. The save and restore inside the loop keep the turns from adding up. The tip reaches
    // 48 from the centre, just inside the 100-unit box.
    for (double a = 0; a < 2 * M_PI; a += M_PI / 2) {
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 34, -9);
        cairo_line_to(cr, 48, 0);
        cairo_line_to(cr, 34, 9);
        cairo_close_path(cr);
        setColor(cr, {1, 0.9, 0.3});
        cairo_fill_preserve(cr);
        setColor(cr, {0.5, 0.3, 0.1});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// A booster picture; sheet and folder say which page holds it.
void item(PictureSet& set, const char* sheet, const std::string& folder, const std::string& name, int s,
          const ArtParams* art, int kind, bool framed) {
    // The callback copies its numbers and the art pointer, so it depends on no local of this
    // function once item has returned.
    set.frame(sheet, folder + name, s, s, [art, s, kind, framed](cairo_t* cr) {
        cairo_scale(cr, s / 100.0, s / 100.0);
        if (framed) {
            // The shop picture sits on a glowing disc.
            glow(cr, 50, 50, 10, 50, {1, 1, 0.85}, 0.95, {1, 0.8, 0.9});
        }
        // Kind picks the drawing: 1 the pickaxe, 2 the candy with four arrows, 3 the wrapped bomb.
        // Any other number gives the rainbow ball, which is how kind 4 gets it.
        switch (kind) {
        case 1:
            pickaxe(cr, *art);
            break;
        case 2:
            crossLines(cr, *art);
            break;
        case 3:
            drawWrappedBomb(cr, *art, 2, 50, 52, 44);
            break;
        default:
            drawRainbowBall(cr, *art, 50, 50, 44);
            break;
        }
    });
}

// The top-bar mascot: a round gummy creature assembled from parts the layout animates.
void charPart(PictureSet& set, const std::string& name, int w, int h, std::function<void(cairo_t*)> d) {
    // Parts all go to the HUD sheet under the HUD folder; a part placed elsewhere needs its own
    // frame call.
    set.frame(kHud, kHudFolder + name, w, h, std::move(d));
}
} // namespace

void addHudPictures(PictureSet& set, const ArtParams& a) {
    const ArtParams* art = &a;
    set.frame(kHud, kHudFolder + "top_bar.png", 720, 230,
              [art](cairo_t* cr) { bar(cr, *art, 720, 230, true); });
    set.frame(kHud, kHudFolder + "bottom_bar.png", 720, 170,
              [art](cairo_t* cr) { bar(cr, *art, 720, 170, false); });
    set.frame(kHud, kHudFolder + "moves_bg.png", 150, 130, [art](cairo_t* cr) {
        softShadow(
            cr, [](cairo_t* t) { roundRect(t, 8, 8, 134, 114, 30); }, 3, 4, 0.4);
        roundRect(cr, 8, 8, 134, 114, 30);
        vgradFill(cr, 8, 122, art->color("ui.ribbon").lighter(0.3), art->color("ui.ribbon").darker(0.2));
        setColor(cr, art->color("hud.barEdge"));
        // The stroke has no path of its own: it follows the rectangle still current after the
        // gradient fill.
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    set.frame(kHud, kHudFolder + "target_slot.png", 78, 78, [](cairo_t* cr) { slot(cr, 78, 78, 18, 0.45); });
    set.frame(kHud, kHudFolder + "score_bar_bg.png", 420, 34, [art](cairo_t* cr) {
        // Inside the 3 wide outline a trough of 411 x 25 stays free. The fill picture's 408 x 22
        // pill fits it with 1.5 to spare on each side, so a change of one size calls for a change
        // of the other.
        roundRect(cr, 3, 3, 414, 28, 14);
        setColor(cr, art->color("hud.scoreBack"), 0.9);
        cairo_fill_preserve(cr);
        setColor(cr, art->color("hud.barEdge"));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    set.frame(kHud, kHudFolder + "score_bar_fill.png", 410, 24, [art](cairo_t* cr) {
        roundRect(cr, 1, 1, 408, 22, 11);
        Rgb f = art->color("hud.scoreFill");
        vgradFill(cr, 1, 23, f.lighter(0.45), f.darker(0.1));
        cairo_new_path(cr);
        roundRect(cr, 8, 4, 394, 6, 3);
        setColor(cr, {1, 1, 1}, 0.5);
        cairo_fill(cr);
    });
    set.frame(kHud, kHudFolder + "star_undone.png", 44, 44,
              [art](cairo_t* cr) { hudStar(cr, 44, art->color("ui.starEmpty"), false); });
    set.frame(kHud, kHudFolder + "star_done.png", 44, 44,
              [art](cairo_t* cr) { hudStar(cr, 44, art->color("ui.star"), true); });
    set.frame(kHud, kHudFolder + "booster_slot.png", 124, 124, [art](cairo_t* cr) {
        softShadow(
            cr, [](cairo_t* t) { cairo_arc(t, 62, 62, 54, 0, 2 * M_PI); }, 3, 4, 0.4);
        cairo_arc(cr, 62, 62, 54, 0, 2 * M_PI);
        vgradFill(cr, 8, 116, {1, 1, 1}, art->color("ui.panelInner"));
        setColor(cr, art->color("hud.bar").lighter(0.2));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    set.frame(kHud, kHudFolder + "booster_selected.png", 140, 140, [art](cairo_t* cr) {
        // A wide translucent ring lies under a thin bright one on the same circle, hence the
        // preserved path. The outer edge is 62 + 7 = 69, one unit short of the picture's border.
        cairo_arc(cr, 70, 70, 62, 0, 2 * M_PI);
        setColor(cr, art->color("ui.star"), 0.45);
        cairo_set_line_width(cr, 14);
        cairo_stroke_preserve(cr);
        setColor(cr, {1, 1, 0.85});
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    set.frame(kHud, kHudFolder + "booster_count.png", 48, 48, [art](cairo_t* cr) {
        cairo_arc(cr, 24, 24, 20, 0, 2 * M_PI);
        glossyFill(cr, art->color("ui.red"), 24, 24, 20, 0.1);
    });
    set.frame(kHud, kHudFolder + "btn_setting.png", 96, 96, [art](cairo_t* cr) {
        cairo_arc(cr, 48, 46, 40, 0, 2 * M_PI);
        glossyFill(cr, art->color("ui.blue"), 48, 46, 40, 0.06);
        cairo_new_path(cr);
        // Two upright bars, 12 units each side of the disc's centre at x = 48, form a pause sign.
        for (double x : {36.0, 60.0}) {
            roundRect(cr, x - 6, 28, 12, 36, 5);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
        }
    });
    // Body and arms take the same colour, copied into each callback because this variable ends
    // with the function.
    Rgb body = a.color("palette.purple").lighter(0.15);
    charPart(set, "char_body.png", 150, 150, [body](cairo_t* cr) {
        // The outline is a function because it is traced twice, once for the shadow and once for
        // the fill. It is symmetric about x = 75, so a changed control point needs its mirror
        // changed too.
        auto blob = [](cairo_t* t) {
            cairo_move_to(t, 75, 12);
            cairo_curve_to(t, 130, 12, 142, 70, 138, 110);
            cairo_curve_to(t, 134, 144, 16, 144, 12, 110);
            cairo_curve_to(t, 8, 70, 20, 12, 75, 12);
            cairo_close_path(t);
        };
        softShadow(cr, blob, 4, 5, 0.4);
        blob(cr);
        glossyFill(cr, body, 75, 80, 70, 0.04);
        cairo_new_path(cr);
        highlight(cr, 55, 36, 28, 14, 0.7);
        for (double x : {40.0, 110.0}) {
            cairo_arc(cr, x, 96, 10, 0, 2 * M_PI);
            setColor(cr, {1, 0.5, 0.7}, 0.55);
            cairo_fill(cr);
        }
    });
    // Mode 0 draws open eyes, 1 a flat closed line and any other value a happy arch. The three
    // pictures share one size and the same eye centres, so exchanging them does not shift the
    // face.
    auto eyes = [](cairo_t* cr, int mode) {
        for (double x : {30.0, 70.0}) {
            if (mode == 0) {
                cairo_arc(cr, x, 24, 14, 0, 2 * M_PI);
                setColor(cr, {1, 1, 1});
                cairo_fill(cr);
                cairo_arc(cr, x + 2, 26, 8, 0, 2 * M_PI);
                setColor(cr, {0.12, 0.06, 0.18});
                cairo_fill(cr);
                cairo_arc(cr, x + 5, 22, 3, 0, 2 * M_PI);
                setColor(cr, {1, 1, 1});
                cairo_fill(cr);
            } else {
                if (mode == 1) {
                    cairo_move_to(cr, x - 12, 26);
                    cairo_line_to(cr, x + 12, 26);
                } else {
                    // A negative arc runs through falling angles, so the end angle is taken as 0.2
                    // - pi and the curve passes over the top. The result is an arch from y 27.6 up
                    // to 18 and down again; cairo_arc would draw a bowl instead.
                    cairo_arc_negative(cr, x, 30, 12, -0.2, M_PI + 0.2);
                }
                setColor(cr, {0.12, 0.06, 0.18});
                cairo_set_line_width(cr, 5);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
        }
    };
    charPart(set, "char_eyes_open.png", 100, 48, [eyes](cairo_t* cr) { eyes(cr, 0); });
    charPart(set, "char_eyes_closed.png", 100, 48, [eyes](cairo_t* cr) { eyes(cr, 1); });
    charPart(set, "char_eyes_happy.png", 100, 48, [eyes](cairo_t* cr) { eyes(cr, 2); });
    charPart(set, "char_mouth_smile.png", 60, 36, [](cairo_t* cr) {
        // Angles grow downwards on Cairo's y axis, so this arc between 0.3 and pi - 0.3 hangs
        // below its centre and reads as a smile.
        cairo_arc(cr, 30, 8, 20, 0.3, M_PI - 0.3);
        setColor(cr, {0.3, 0.05, 0.15});
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
    charPart(set, "char_mouth_open.png", 60, 44, [](cairo_t* cr) {
        cairo_arc(cr, 30, 10, 22, 0, M_PI);
        cairo_close_path(cr);
        setColor(cr, {0.35, 0.05, 0.15});
        cairo_fill(cr);
        cairo_arc(cr, 30, 26, 9, M_PI, 2 * M_PI);
        setColor(cr, {1, 0.45, 0.55});
        cairo_fill(cr);
    });
    // The sign turns one ellipse 0.5 radians either way, which makes the two arms mirror images
    // and also picks the name.
    for (double dir : {-1.0, 1.0})
        charPart(set, dir < 0 ? "char_arm_left.png" : "char_arm_right.png", 50, 60, [body, dir](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, 25, 30);
            cairo_rotate(cr, dir * 0.5);
            cairo_scale(cr, 12, 24);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restoring before the fill brings back plain units for the shading, while the path
            // keeps its stretched and turned shape.
            cairo_restore(cr);
            glossyFill(cr, body, 25, 30, 22, 0.06);
        });
    charPart(set, "lantern.png", 70, 110, [art](cairo_t* cr) {
        line(cr, 35, 2, 35, 18, {0.4, 0.3, 0.2}, 3);
        cairo_save(cr);
        cairo_translate(cr, 35, 58);
        cairo_scale(cr, 30, 36);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, art->color("palette.red"), 35, 58, 34, 0.05);
        cairo_new_path(cr);
        // At x 22 and 48 the body spans about y 25.6 to 90.4, so ribs from 26 to 90 stay inside
        // it.
        for (double x : {22.0, 35.0, 48.0})
            line(cr, x, 26, x, 90, art->color("palette.red").darker(0.35), 2, 0.6);
        // The gold caps come after body and ribs to hide their ends.
        for (double y : {20.0, 92.0}) {
            roundRect(cr, 20, y, 30, 8, 3);
            setColor(cr, art->color("palette.gold"));
            cairo_fill(cr);
        }
        line(cr, 35, 100, 35, 108, art->color("palette.gold"), 4);
    });
    charPart(set, "lantern_glow.png", 110, 110, [](cairo_t* cr) {
        glow(cr, 55, 55, 0, 55, {1, 0.85, 0.5}, 0.7, {1, 0.6, 0.3});
    });

    // The booster icons of the shop and rewards; the play bar has its own copies on the HUD page
    // so the whole bar is one batch, and so has the mascot its shadow (the effect sheet's glow).
    const char* small[] = {"Item_1.png", "Item_2.png", "Item_line.png", "Item_3.png"};
    // Both lists are indexed by kind - 1, and the digits in the names do not follow the kind: kind
    // 3 is Item_line and Item_4_1, kind 4 is Item_3 and Item_3_1. Reordering one list alone would
    // give a booster the wrong large picture.
    const char* large[] = {"Item_1_1.png", "Item_2_1.png", "Item_4_1.png", "Item_3_1.png"};
    for (int kind = 1; kind <= 4; ++kind) {
        item(set, kItems, kItemFolder, small[kind - 1], 96, art, kind, false);
        item(set, kHud, kHudFolder, small[kind - 1], 96, art, kind, false);
        item(set, kItems, kItemFolder, large[kind - 1], 200, art, kind, true);
    }
    charPart(set, "char_shadow.png", 128, 128, [](cairo_t* cr) {
        radial(cr, 64, 64, 64, {1, 1, 1}, 0.25, 0.9);
    });
}
