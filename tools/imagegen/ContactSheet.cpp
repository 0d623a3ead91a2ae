/*
 * Lays the rendered frames out in reading order on one dark picture and writes it as a PNG. Each
 * cell is painted in turn as checkerboard, frame and caption, so transparent parts show the
 * squares. The frames' surfaces are only read, and the result is that of the PNG write.
 */
#include "ContactSheet.h"
#include "ImageWriter.h"
#include <algorithm>
#include <cmath>

bool writeContactSheet(const std::string& path, const std::vector<const RenderedFrame*>& frames, int cell) {
    // Up to 12 columns, rows rounded up: 30 frames give 12 columns and 3 rows. An empty list still
    // gives one column and one blank row.
    int cols = std::max(1, std::min<int>(12, static_cast<int>(frames.size())));
    int rows = (static_cast<int>(frames.size()) + cols - 1) / cols;
    int label = 26, cw = cell, ch = cell + label;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cw, std::max(1, rows) * ch);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.2);
    cairo_paint(cr);
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto* f = frames[i];
        double x = static_cast<double>(i % cols) * cw, y = static_cast<double>(i / cols) * ch;
        for (int cy = 0; cy < cell - 4; cy += 8)
            for (int cx = 0; cx < cell - 4; cx += 8) {
                double v = ((cx + cy) / 8) % 2 ? 0.42 : 0.5;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, x + 2 + cx, y + 2 + cy, std::min(8, cell - 4 - cx),
                                std::min(8, cell - 4 - cy));
                cairo_fill(cr);
            }
        int w = cairo_image_surface_get_width(f->surface), h = cairo_image_surface_get_height(f->surface);
        // Large frames shrink to leave a 4 pixel margin, small ones keep their size. In a 128
        // pixel cell, a 240 by 60 frame is halved.
        double k = std::min(1.0, (cell - 8.0) / std::max(w, h));
        cairo_save(cr);
        cairo_translate(cr, x + cell / 2.0 - w * k / 2, y + cell / 2.0 - h * k / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, f->surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // A name without a slash is kept whole, because npos + 1 wraps to 0.
        std::string name = f->name.substr(f->name.find_last_of('/') + 1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_text_extents_t e;
        cairo_text_extents(cr, name.c_str(), &e);
        // Long names are squeezed in width only, so all captions keep the same height.
        double sc = std::min(1.0, (cw - 6) / std::max(1.0, e.width));
        cairo_save(cr);
        cairo_move_to(cr, x + cw / 2.0 - e.width * sc / 2, y + cell + 16);
        cairo_scale(cr, sc, 1);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_show_text(cr, name.c_str());
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    bool ok = image::writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}
