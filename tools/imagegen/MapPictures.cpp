/*
 * Draws the level map's buttons, scenery and signs, and the chapter navigator's roads and
 * landmarks, and registers them as frames on two sheets. addMapPictures wraps the set in two local
 * helpers, map and nav, which differ only in the sheet and folder they fill in. Simple pictures
 * are drawn directly in their callbacks, while shapes needed in several variants have a function
 * of their own above. Sizes are in picture pixels here, with no common design box, so changing a
 * picture's size means changing its coordinates as well. Colours come from the ArtParams behind a
 * shared pointer, which has to outlive the drawing.
 */
#include "Paint.h"
#include "Painters.h"
#include <cmath>

using namespace paint;

namespace {
const char* kMap = "images/plist/map.plist";
const std::string kMapFolder = "images/plist/map/";
const char* kNav = "images/plist/img_mapnav.plist";
const std::string kNavFolder = "images/plist/mapnav/";

// For s = 110 the centre is (55, 51) and the radius 45, so 6 units stay free above and 14 below.
// The white ring runs 6 inside the rim.
void levelButton(cairo_t* cr, double s, const Rgb& c) {
    double cx = s / 2, cy = s / 2 - 4, r = s / 2 - 10;
    raisedDisc(cr, cx, cy, r, c, 5);
    cairo_arc(cr, cx, cy, r - 6, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// All positions are fractions of s, measured from the picture's top left corner. Variant 0 is
// green with red dots, any other variant has the jelly colour with white dots. The trunk is drawn
// first so that the crown hides its top.
void tree(cairo_t* cr, const ArtParams& art, double s, int variant) {
    Rgb g = art.color("map.grassDark");
    line(cr, s / 2, s * 0.6, s / 2, s * 0.95, art.color("palette.wood").darker(0.2), s * 0.1);
    const double blobs[][3] = {{0.5, 0.32, 0.26}, {0.32, 0.48, 0.2}, {0.68, 0.48, 0.2}};
    for (const auto& b : blobs) {
        cairo_arc(cr, b[0] * s, b[1] * s, b[2] * s, 0, 2 * M_PI);
        glossyFill(cr, variant ? art.color("palette.jelly") : g, b[0] * s, b[1] * s, b[2] * s, 0.04);
        cairo_new_path(cr);
    }
    // Four dots at x 0.35 to 0.65 of s, alternating between two heights.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, s * (0.35 + 0.1 * i), s * (0.3 + 0.06 * (i % 2)), s * 0.03, 0, 2 * M_PI);
        setColor(cr, variant ? Rgb{1, 1, 1} : art.color("palette.red"));
        cairo_fill(cr);
    }
}

void road(cairo_t* cr, const ArtParams& art, bool open, bool flip) {
    // One chapter's stretch of road on the navigator, 200 x 220, drawn bottom to top.
    Rgb p = open ? art.color("map.path") : art.color("map.locked");
    double dir = flip ? -1 : 1;
    // Vertical at both ends, so stacked chapters join without a kink.
    cairo_move_to(cr, 100 - dir * 40, 220);
    // Each control point shares the x of its end point, which is what makes the ends vertical.
    // Unflipped the road goes from x = 60 at the bottom to 140 at the top, and flipped from 140 to
    // 60. Stretches therefore join only when flipped and unflipped ones alternate.
    cairo_curve_to(cr, 100 - dir * 40, 120, 100 + dir * 40, 100, 100 + dir * 40, 0);
    roadStroke(cr, p, 36, 10);
}

void landmark(cairo_t* cr, const ArtParams& art, int i) {
    // Chapter signs: a candy, a lollipop, a cupcake, a gift and a castle.
    double c = 70;
    cairo_arc(cr, c, c, 62, 0, 2 * M_PI);
    glossyFill(cr, art.color("map.button").lighter(0.4), c, c, 62, 0.04);
    cairo_new_path(cr);
    // Signs 1 to 4 have their own case and everything else becomes the castle, which is how number
    // 5 gets it.
    switch (i) {
    case 1:
        drawCandy(cr, art, 2, c, c, 38);
        break;
    case 2:
        line(cr, c, c, c, c + 50, {1, 1, 1}, 8);
        // Discs of radius 34, 26, 18 and 10 are painted over one another, so each shows as a ring.
        // Going from large to small is essential, or the largest would cover the rest.
        for (int k = 0; k < 4; ++k) {
            cairo_arc(cr, c, c - 6, 34 - k * 8, 0, 2 * M_PI);
            setColor(cr, candyColor(art, k % 2 ? 3 : 0));
            cairo_fill(cr);
        }
        break;
    case 3:
        polygon(cr, {{c - 30, c}, {c + 30, c}, {c + 22, c + 40}, {c - 22, c + 40}});
        glossyFill(cr, art.color("palette.wood"), c, c + 20, 30, 0.05);
        cairo_new_path(cr);
        // Only the upper half circle is traced, so the icing sits on the flat top of the cup.
        cairo_arc(cr, c, c, 32, M_PI, 2 * M_PI);
        glossyFill(cr, art.color("palette.jelly"), c, c - 12, 32, 0.05);
        cairo_new_path(cr);
        drawCandy(cr, art, 2, c, c - 34, 10);
        break;
    case 4:
        drawCandy(cr, art, 4, c, c, 40);
        break;
    default:
        // Three towers stand on a common base at c + 40, the middle one 80 high and its neighbours
        // 60. With its roof the middle one reaches y = 8, the top edge of the disc behind.
        for (int k = -1; k <= 1; ++k) {
            double h = k ? 60 : 80;
            cairo_rectangle(cr, c + k * 28 - 12, c + 40 - h, 24, h);
            glossyFill(cr, art.color("palette.cream"), c + k * 28, c, 30, 0.05);
            cairo_new_path(cr);
            cairo_move_to(cr, c + k * 28 - 16, c + 40 - h);
            cairo_line_to(cr, c + k * 28, c + 40 - h - 22);
            cairo_line_to(cr, c + k * 28 + 16, c + 40 - h);
            cairo_close_path(cr);
            setColor(cr, art.color("palette.red"));
            cairo_fill(cr);
        }
    }
}
} // namespace

void addMapPictures(PictureSet& set, const ArtParams& a) {
    const ArtParams* art = &a;
    // Both helpers hold the set by reference and are used only inside this function; the drawing
    // callback is moved on into the set.
    auto map = [&](const std::string& n, int w, int h, std::function<void(cairo_t*)> d) {
        set.frame(kMap, kMapFolder + n, w, h, std::move(d));
    };
    map("btn_level.png", 110, 110, [art](cairo_t* cr) { levelButton(cr, 110, art->color("map.button")); });
    map("btn_level_locked.png", 110, 110, [art](cairo_t* cr) {
        levelButton(cr, 110, art->color("map.locked"));
        roundRect(cr, 40, 48, 30, 24, 5);
        setColor(cr, {0.35, 0.35, 0.45});
        cairo_fill(cr);
        // The shackle is a half circle whose ends rest on the lock's top edge at y = 48. It is
        // stroked in the colour set for the body, which is still active.
        cairo_arc(cr, 55, 48, 10, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    map("btn_level_current.png", 130, 130, [art](cairo_t* cr) {
        cairo_arc(cr, 65, 62, 60, 0, 2 * M_PI);
        setColor(cr, art->color("map.current"), 0.5);
        cairo_fill(cr);
        // The shift by 10 puts the 110 button's centre at (65, 61), in the middle of the halo.
        cairo_translate(cr, 10, 10);
        levelButton(cr, 110, art->color("map.current"));
    });
    // The soft shadow under a level button, on the map's own sheet so the road draws in one batch.
    map("btn_shadow.png", 128, 64, [](cairo_t* cr) {
        // Halving the y axis flattens the round glow into an ellipse of 128 x 64 that fills the
        // picture; its centre at y = 64 lands on 32.
        cairo_scale(cr, 1.0, 0.5);
        glow(cr, 64, 64, 0, 64, {0.16, 0.08, 0.16}, 0.45, {0.16, 0.08, 0.16});
    });
    // The light under the marker: blended normally from the map's sheet, so the marker joins the
    // road's batch.
    map("marker_glow.png", 128, 128, [](cairo_t* cr) {
        glow(cr, 64, 64, 0, 64, {1.0, 1.0, 0.9}, 0.75, {1.0, 0.85, 0.55});
    });
    map("level_star.png", 36, 36, [art](cairo_t* cr) {
        roundStarPath(cr, 18, 19, 16, 8, 5);
        glossyFill(cr, art->color("ui.star"), 18, 19, 16, 0.1);
    });
    map("level_star_empty.png", 36, 36, [art](cairo_t* cr) {
        roundStarPath(cr, 18, 19, 16, 8, 5);
        glossyFill(cr, art->color("ui.starEmpty"), 18, 19, 16, 0.1);
    });
    map("road_stone.png", 48, 32, [art](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 24, 16);
        cairo_scale(cr, 20, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        glossyFill(cr, art->color("map.path"), 24, 16, 20, 0.08);
    });
    map("marker.png", 90, 110, [art](cairo_t* cr) {
        // The outline starts at the tip and climbs the left side to (6, 40), exactly where the arc
        // over the top begins, then mirrors the curve down the right side. If the curve and the
        // arc didn't meet there, Cairo would add a straight line between them.
        cairo_move_to(cr, 45, 104);
        cairo_curve_to(cr, 20, 70, 6, 56, 6, 40);
        cairo_arc(cr, 45, 40, 39, M_PI, 2 * M_PI);
        cairo_curve_to(cr, 84, 56, 70, 70, 45, 104);
        cairo_close_path(cr);
        glossyFill(cr, art->color("ui.red"), 45, 44, 40, 0.05);
        cairo_new_path(cr);
        heartPath(cr, 45, 40, 18);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    map("tree_0.png", 120, 140, [art](cairo_t* cr) { tree(cr, *art, 120, 0); });
    map("tree_1.png", 120, 140, [art](cairo_t* cr) { tree(cr, *art, 120, 1); });
    map("lollipop.png", 80, 160, [art](cairo_t* cr) {
        // The stick begins at y = 70, behind the disc that reaches down to 78, so no gap shows.
        line(cr, 40, 70, 40, 156, {1, 1, 1}, 8);
        for (int k = 0; k < 5; ++k) {
            cairo_arc(cr, 40, 42, 36 - k * 7, 0, 2 * M_PI);
            setColor(cr, k % 2 ? Rgb{1, 1, 1} : art->color("palette.jelly"));
            cairo_fill(cr);
        }
        highlight(cr, 30, 26, 12, 6, 0.7);
    });
    map("candy_house.png", 200, 200, [art](cairo_t* cr) {
        roundRect(cr, 30, 90, 140, 100, 12);
        glossyFill(cr, art->color("palette.wood"), 100, 140, 80, 0.03);
        cairo_new_path(cr);
        // The roof reaches down to y = 96 and overlaps the wall, which begins at 90.
        cairo_move_to(cr, 16, 96);
        cairo_line_to(cr, 100, 20);
        cairo_line_to(cr, 184, 96);
        cairo_close_path(cr);
        glossyFill(cr, art->color("palette.jelly"), 100, 70, 80, 0.03);
        cairo_new_path(cr);
        roundRect(cr, 82, 130, 36, 60, 16);
        setColor(cr, art->color("palette.chocolate"));
        cairo_fill(cr);
        // Five candies in colours 0 to 4 line the eaves, from x = 44 to 156 in steps of 28.
        for (int k = 0; k < 5; ++k)
            drawCandy(cr, *art, k, 44 + k * 28, 100, 9);
    });
    // The puffs are filled one by one, so where two overlap the white gets denser than 0.92, about
    // 0.99.
    map("cloud.png", 220, 110, [](cairo_t* cr) {
        const double puffs[][3] = {{60, 66, 36}, {110, 50, 46}, {160, 66, 36}, {110, 76, 40}};
        for (const auto& p : puffs) {
            cairo_arc(cr, p[0], p[1], p[2], 0, 2 * M_PI);
            setColor(cr, {1, 1, 1}, 0.92);
            cairo_fill(cr);
        }
    });
    map("sign_soon.png", 320, 200, [art](cairo_t* cr) {
        // The post goes first, with its top hidden behind the board that ends at y = 130.
        line(cr, 160, 120, 160, 196, art->color("palette.wood").darker(0.3), 14);
        roundRect(cr, 14, 20, 292, 110, 22);
        glossyFill(cr, art->color("palette.wood"), 160, 75, 150, 0.02);
        cairo_new_path(cr);
        label(cr, "Coming soon", 160, 76, 40, {1, 1, 1}, art->color("ui.textOutline"), 4);
    });

    auto nav = [&](const std::string& n, int w, int h, std::function<void(cairo_t*)> d) {
        set.frame(kNav, kNavFolder + n, w, h, std::move(d));
    };
    nav("slide_scene_slice.png", 460, 124, [art](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 460, 124);
        vgradFill(cr, 0, 124, art->color("map.grass"), art->color("map.grass").lighter(0.08));
        cairo_new_path(cr);
        // The dots are 80 apart and step through the heights 30, 60 and 90 twice.
        for (int i = 0; i < 6; ++i) {
            cairo_arc(cr, 30 + i * 80, 30 + (i % 3) * 30, 6, 0, 2 * M_PI);
            setColor(cr, {1, 1, 1}, 0.3);
            cairo_fill(cr);
        }
    });
    nav("map_line.png", 200, 10, [](cairo_t* cr) {
        roundRect(cr, 0, 2, 200, 6, 3);
        setColor(cr, {1, 1, 1}, 0.75);
        cairo_fill(cr);
    });
    nav("map_level.png", 110, 60, [art](cairo_t* cr) {
        softShadow(
            cr, [](cairo_t* t) { roundRect(t, 5, 5, 100, 48, 24); }, 2, 3, 0.4);
        roundRect(cr, 5, 5, 100, 48, 24);
        vgradFill(cr, 5, 53, art->color("ui.ribbon").lighter(0.3), art->color("ui.ribbon").darker(0.15));
        setColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // The number in the name is the one landmark switches on, so 1 to 5 must keep matching its
    // cases.
    for (int i = 1; i <= 5; ++i)
        nav("BC_landmark_symbol_" + std::to_string(i) + ".png", 140, 140,
            [art, i](cairo_t* cr) { landmark(cr, *art, i); });
    // Makes 0a, 0b, 1a and 1b: the digit says whether the road is open, and b is the flipped
    // stretch that continues an a.
    for (int open = 0; open < 2; ++open)
        for (char c : {'a', 'b'})
            nav(std::string("map_road_") + char('0' + open) + c + ".png", 200, 220,
                [art, open, c](cairo_t* cr) { road(cr, *art, open, c == 'b'); });
}
