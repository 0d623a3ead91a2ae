/*
 * Builds Cairo outlines for candy shapes and paints them with gradients, blurred shadows,
 * highlights and outlined text. Path builders append to the context's current path and leave
 * painting to the caller, while glossyFill and vgradFill keep that path so it can be stroked
 * afterwards. Composite painters layer from back to front, with the shadow first and the shine
 * last. Shadows are drawn on a temporary image, blurred there and then composited. The font is
 * shared state: setFontFile stores it and label reads it, so the font must be loaded before text
 * is drawn.
 */
#include "Paint.h"
#include <algorithm>
#include <cairo-ft.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <vector>

namespace paint {
namespace {
// Null until setFontFile succeeds; Cairo treats a null face as a request for its default font.
cairo_font_face_t* gFace = nullptr;
} // namespace

// Matching is exact and case-sensitive. An unknown name ends the process, so callers need no
// fallback shape.
Shape shapeByName(const std::string& n) {
    static const std::pair<const char*, Shape> table[] = {
        {"square", Shape::Square},   {"drop", Shape::Drop},       {"heart", Shape::Heart},
        {"star", Shape::Star},       {"diamond", Shape::Diamond}, {"circle", Shape::Circle},
        {"hexagon", Shape::Hexagon},
    };
    for (const auto& [name, s] : table)
        if (n == name) return s;
    std::fprintf(stderr, "imagegen: unknown candy shape %s\n", n.c_str());
    std::exit(1);
}

void setColor(cairo_t* cr, const Rgb& c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so opposite corners cannot overlap: a 10 by 4 box
    // asked for radius 5 gets 2 and becomes a pill.
    r = std::min(r, std::min(w, h) / 2);
    // Drops the current point; otherwise Cairo would draw a line from the previous one to the
    // first arc. The straight sides come from the same automatic joining between arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices are evenly spaced in angle, with tips at even indices and notches at odd ones.
        // With 5 points there are 10 vertices, 36 degrees apart. Since y grows downwards, -M_PI /
        // 2 puts the first tip at the top when rot is 0.
        double a = -M_PI / 2 + rot + i * M_PI / points;
        double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// A star whose tips and notches are rounded, so it reads as soft candy rather than a sharp icon.
void roundStarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    int n = points * 2;
    auto pt = [&](int i, double& x, double& y) {
        double a = -M_PI / 2 + i * M_PI / points;
        double r = i % 2 ? inner : outer;
        x = cx + r * std::cos(a);
        y = cy + r * std::sin(a);
    };
    double px, py, qx, qy;
    pt(n - 1, px, py);
    pt(0, qx, qy);
    // Starts halfway along the edge between the last vertex and the first, which is also where the
    // final curve ends, so the outline closes without a seam.
    cairo_move_to(cr, (px + qx) / 2, (py + qy) / 2);
    for (int i = 0; i < n; ++i) {
        double x, y, nx, ny;
        pt(i, x, y);
        pt((i + 1) % n, nx, ny);
        // Using the vertex as both control points pulls the curve towards it without touching it:
        // its middle is three quarters vertex plus one eighth of each edge midpoint. Tips
        // therefore fall short of the outer radius.
        cairo_curve_to(cr, x, y, x, y, (x + nx) / 2, (y + ny) / 2);
    }
    cairo_close_path(cr);
}

// Runs from the bottom tip up the left side to the notch at 0.55r above centre, then back down the
// right. The right-hand offsets mirror the left, so a change to one side needs its counterpart.
void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 0.55, cy + r * 0.55, cx - r * 1.05, cy + r * 0.15, cx - r * 1.0,
                   cy - r * 0.3);
    cairo_curve_to(cr, cx - r * 0.95, cy - r * 0.85, cx - r * 0.25, cy - r * 1.0, cx, cy - r * 0.55);
    cairo_curve_to(cr, cx + r * 0.25, cy - r * 1.0, cx + r * 0.95, cy - r * 0.85, cx + r * 1.0, cy - r * 0.3);
    cairo_curve_to(cr, cx + r * 1.05, cy + r * 0.15, cx + r * 0.55, cy + r * 0.55, cx, cy + r * 0.95);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        double a = rot + i * 2 * M_PI / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {
// Rounds the corners of a convex polygon by cutting each corner with a curve.
void roundedPolygon(cairo_t* cr, const std::vector<std::pair<double, double>>& p, double t) {
    size_t n = p.size();
    auto lerp = [](std::pair<double, double> a, std::pair<double, double> b, double k) {
        return std::pair<double, double>{a.first + (b.first - a.first) * k,
                                         a.second + (b.second - a.second) * k};
    };
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero when i is
        // 0.
        auto prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        auto a = lerp(cur, prev, t), b = lerp(cur, next, t);
        if (i == 0)
            cairo_move_to(cr, a.first, a.second);
        else
            cairo_line_to(cr, a.first, a.second);
        cairo_curve_to(cr, cur.first, cur.second, cur.first, cur.second, b.first, b.second);
    }
    cairo_close_path(cr);
}
} // namespace

// Adds the outline without painting it. The radius is nominal, and each case scales it: the circle
// uses 0.9r, while the square reaches 0.86r from its centre on each side.
void shapePath(cairo_t* cr, Shape s, double cx, double cy, double r) {
    switch (s) {
    case Shape::Square:
        roundRect(cr, cx - r * 0.86, cy - r * 0.86, r * 1.72, r * 1.72, r * 0.42);
        break;
    case Shape::Circle:
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
        cairo_close_path(cr);
        break;
    case Shape::Heart:
        heartPath(cr, cx, cy + r * 0.04, r * 0.98);
        break;
    case Shape::Star:
        // Rounding brings the top tip to about 1.0r from the star's centre, and the lower tips sit
        // only about 0.8r below it. Shifting down by 0.08r evens out the space above and below.
        roundStarPath(cr, cx, cy + r * 0.08, r * 1.08, r * 0.56, 5);
        break;
    case Shape::Diamond:
        roundedPolygon(cr, {{cx, cy - r}, {cx + r * 0.82, cy}, {cx, cy + r}, {cx - r * 0.82, cy}}, 0.22);
        break;
    case Shape::Hexagon: {
        std::vector<std::pair<double, double>> p;
        // Starting at 30 degrees and stepping by 60 places vertices at 90 and 270 degrees, so the
        // hexagon has points at top and bottom and vertical sides.
        for (int i = 0; i < 6; ++i)
            p.push_back({cx + r * 0.95 * std::cos(M_PI / 6 + i * M_PI / 3),
                         cy + r * 0.95 * std::sin(M_PI / 6 + i * M_PI / 3)});
        roundedPolygon(cr, p, 0.25);
        break;
    }
    case Shape::Drop:
        cairo_new_sub_path(cr);
        // The drop starts at its sharp top, goes down the right and returns up the left with
        // mirrored offsets.
        cairo_move_to(cr, cx, cy - r * 1.0);
        cairo_curve_to(cr, cx + r * 0.25, cy - r * 0.6, cx + r * 0.88, cy - r * 0.1, cx + r * 0.86,
                       cy + r * 0.3);
        cairo_curve_to(cr, cx + r * 0.84, cy + r * 0.78, cx + r * 0.45, cy + r * 0.98, cx, cy + r * 0.98);
        cairo_curve_to(cr, cx - r * 0.45, cy + r * 0.98, cx - r * 0.84, cy + r * 0.78, cx - r * 0.86,
                       cy + r * 0.3);
        cairo_curve_to(cr, cx - r * 0.88, cy - r * 0.1, cx - r * 0.25, cy - r * 0.6, cx, cy - r * 1.0);
        cairo_close_path(cr);
        break;
    }
}

// Needs the outline as the current path and leaves it there. The centre and radius do not clip
// anything; they place the gradients, so they should match the outline's real position and size.
void glossyFill(cairo_t* cr, const Rgb& base, double cx, double cy, double r, double outline) {
    // The small inner circle sits up and to the left, which moves the brightest spot off centre.
    // Parts of the path beyond the outer circle take the last, dark stop.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r * 1.05);
    Rgb light = base.lighter(0.45), dark = base.darker(0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so the local one can be released straight
    // away.
    cairo_pattern_destroy(g);
    // A bounce light along the lower edge keeps the body round instead of flat-dark.
    cairo_pattern_t* b = cairo_pattern_create_linear(0, cy + r * 0.4, 0, cy + r);
    Rgb bl = base.lighter(0.3);
    cairo_pattern_add_color_stop_rgba(b, 0, bl.r, bl.g, bl.b, 0);
    cairo_pattern_add_color_stop_rgba(b, 1, bl.r, bl.g, bl.b, 0.45);
    cairo_set_source(cr, b);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(b);
    if (outline > 0) {
        setColor(cr, base.darker(0.55), 0.9);
        // The outline is a fraction of the radius: r = 50 with 0.06 gives a stroke 3 units wide,
        // half of it outside the shape.
        cairo_set_line_width(cr, r * outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
}

// The callback runs twice, first on the shadow's temporary context and then on cr, so it must draw
// to the context it receives and give the same path both times.
void glossyObject(cairo_t* cr, const std::function<void(cairo_t*)>& makePath, const Rgb& base, double cx,
                  double cy, double r, double outline, double shadowAlpha) {
    softShadow(cr, makePath, 3, 3, shadowAlpha);
    makePath(cr);
    glossyFill(cr, base, cx, cy, r, outline);
    // glossyFill preserves the path, so it is cleared here to keep it out of the next drawing.
    cairo_new_path(cr);
}

// Depth comes from a darker disc lowered by lift, with the face drawn over it; a lift of 6 leaves
// a crescent 6 units deep at the bottom. The shadow is offset by lift again from that lower disc.
void raisedDisc(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double lift) {
    softShadow(
        cr, [&](cairo_t* t) { cairo_arc(t, cx, cy + lift, r, 0, 2 * M_PI); }, lift, lift + 1, 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + lift, r, 0, 2 * M_PI);
    setColor(cr, c.darker(0.45));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    vgradFill(cr, cy - r, cy + r, c.lighter(0.35), c.darker(0.05));
    setColor(cr, c.darker(0.5));
    cairo_set_line_width(cr, 2.5);
    // Strokes the face outline that vgradFill left in place, and consumes it.
    cairo_stroke(cr);
    highlight(cr, cx, cy - r * 0.5, r * 0.6, r * 0.28, 0.45);
}

// Draws a unit circle under a scaled matrix, so the gradient stretches into an ellipse along with
// the shape. Both radii must be nonzero, because Cairo rejects a scale it cannot invert.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The target must be an image surface, as its pixel size determines the temporary one. Offset and
// spread are in user units, and the current path of cr is left alone.
void softShadow(cairo_t* cr, const std::function<void(cairo_t*)>& makePath, double dy, double spread,
                double alpha) {
    cairo_surface_t* target = cairo_get_target(cr);
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* t = cairo_create(tmp);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Sharing the matrix makes the callback's coordinates land on the same pixels as they would on
    // cr.
    cairo_set_matrix(t, &m);
    makePath(t);
    cairo_set_source_rgba(t, 0, 0, 0, alpha);
    cairo_fill(t);
    cairo_destroy(t);
    double dx = 0, ddy = dy, sx = spread, sy = 0;
    // The blur and the final composite work in pixels, so both distances are converted: at scale
    // 2, an offset of 3 becomes 6 pixels.
    cairo_user_to_device_distance(cr, &dx, &ddy);
    cairo_user_to_device_distance(cr, &sx, &sy);
    blur(tmp, std::max(1, static_cast<int>(std::lround(std::abs(sx)))));
    cairo_save(cr);
    // The temporary image is already in device pixels; painting it under the user matrix would
    // transform it a second time.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp, dx, ddy);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(tmp);
}

// Keeps the path for a following stroke. Areas above y0 or below y1 take the nearest end colour.
void vgradFill(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// The colour, width and round cap remain set on the context afterwards, as nothing is saved or
// restored.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double w, double alpha) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Inside r0 the glow holds its full alpha, then fades to nothing at r while shifting towards the
// outer colour.
void glow(cairo_t* cr, double cx, double cy, double r0, double r, const Rgb& inner, double alpha,
          const Rgb& outer) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : points)
        cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void roadStroke(cairo_t* cr, const Rgb& surface, double width, double dash) {
    setColor(cr, surface.darker(0.35));
    cairo_set_line_width(cr, width * 1.18);
    cairo_stroke_preserve(cr);
    setColor(cr, surface);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    const double dashes[] = {dash, dash * 1.3};
    // A dash of 10 gives 10 on and 13 off. The value must be positive, since Cairo rejects a
    // pattern that is all zeros.
    cairo_set_dash(cr, dashes, 2, 0);
    setColor(cr, {1, 1, 1}, 0.75);
    cairo_set_line_width(cr, width * 0.08);
    cairo_stroke(cr);
    // Dashing persists in the context, so later strokes would be dashed without this reset.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Control points close to the centre pull each side inwards, leaving four thin arms. Midway
    // between two arms the edge is only about 0.215r from the centre along each axis.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {
// Averages each row or column over 2r + 1 samples with a running sum, so the cost per pixel does
// not grow with r. Results go to a second buffer because the original samples are still needed
// when they leave the window.
void boxPass(std::vector<float>& ch, int w, int h, int r, bool horizontal) {
    std::vector<float> out(ch.size());
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& { return horizontal ? ch[l * w + i] : ch[i * w + l]; };
        double sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += at(std::clamp(i, 0, len - 1));
        for (int i = 0; i < len; ++i) {
            (horizontal ? out[l * w + i] : out[i * w + l]) = static_cast<float>(sum / (2 * r + 1));
            sum += at(std::min(i + r + 1, len - 1)) - at(std::max(i - r, 0));
        }
    }
    ch.swap(out);
}
} // namespace

// Repeated box averages approximate a Gaussian blur. The surface must have four bytes per pixel;
// in ARGB32 colours are premultiplied, so averaging channels separately does not bleed colour from
// transparent pixels.
void blur(cairo_surface_t* s, int radius) {
    // Finishes pending Cairo drawing before the bytes are touched directly; the matching
    // mark_dirty call tells Cairo they have changed.
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    std::vector<float> ch[4];
    for (int c = 0; c < 4; ++c) {
        ch[c].resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ch[c][y * w + x] = d[y * stride + x * 4 + c];
        // A radius of 6 gives boxes 7 pixels wide, and three passes spread a pixel up to 9 away.
        // Radius 1 would halve to 0, so it is raised to 1.
        int r = std::max(1, radius / 2);
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(ch[c], w, h, r, true);
            boxPass(ch[c], w, h, r, false);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                d[y * stride + x * 4 + c] =
                    static_cast<unsigned char>(std::clamp(std::lround(ch[c][y * w + x]), 0L, 255L));
    }
    cairo_surface_mark_dirty(s);
}

// FreeType is initialised on the first call and reused. Any failure ends the process, so returning
// means the file was opened.
void setFontFile(const std::string& path) {
    static FT_Library lib = nullptr;
    if (!lib && FT_Init_FreeType(&lib)) std::exit(1);
    FT_Face face;
    if (FT_New_Face(lib, path.c_str(), 0, &face)) {
        std::fprintf(stderr, "imagegen: cannot open font %s\n", path.c_str());
        std::exit(1);
    }
    // The Cairo face refers to the FreeType face without owning it, so that face has to stay open
    // while text is drawn.
    gFace = cairo_ft_font_face_create_for_ft_face(face, 0);
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgb& fill,
           const Rgb& outline, double outlineWidth) {
    cairo_save(cr);
    cairo_set_font_face(cr, gFace);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the visible ink rather than the text origin. With cx = 100, width 40 and bearing 2,
    // the origin is 78 and the ink spans 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // The fill covers the inner half of the stroke, so doubling it leaves the requested width
        // visible: 3 is stroked as 6.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    vgradFill(cr, cy - e.height / 2, cy + e.height / 2, fill.lighter(0.3), fill);
    // Restoring the context does not restore the path, so the glyph outlines must be cleared
    // explicitly.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Fades from a white core to the colour and then to nothing. The inner value is a fraction of r,
// unlike the radius that glow takes: r = 40 with 0.5 reaches the full colour at 20, with 70% of
// the starting alpha.
void radial(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double inner, double a0) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, a0);
    cairo_pattern_add_color_stop_rgba(g, inner, c.r, c.g, c.b, a0 * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace paint
