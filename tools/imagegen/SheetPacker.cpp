/*
 * Crops drawn pictures to their visible pixels, arranges them on one page and writes that page as
 * a PNG with a property list telling where each frame lies. trimFrame has to run on each frame
 * before writeSheet, because sorting, packing and copying all work from the trim box. writeSheet
 * tries growing page sizes until pack succeeds, then blit copies the pixels and the same
 * placements supply the text. The frame surfaces are only read here and stay with the caller.
 */
#include "SheetPacker.h"
#include "ImageWriter.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

void trimFrame(RenderedFrame& f) {
    cairo_surface_flush(f.surface);
    int w = cairo_image_surface_get_width(f.surface), h = cairo_image_surface_get_height(f.surface);
    int stride = cairo_image_surface_get_stride(f.surface);
    const unsigned char* d = cairo_image_surface_get_data(f.surface);
    // An inside-out box: x1 stays -1 unless some pixel has non-zero alpha, which is how a blank
    // picture is recognised.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        // Reads ARGB32 pixels as native-endian words, so alpha is the top byte whatever the
        // machine's byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(d + y * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) { // fully transparent: keep one pixel so the frame still exists
        x0 = y0 = 0;
        x1 = y1 = 0;
    }
    int tw = x1 - x0 + 1, th = y1 - y0 + 1;
    // The engine's offset is (trim centre - picture centre); keep it whole by growing the trim box.
    if ((2 * x0 + tw - w) % 2) (x0 + tw < w) ? ++tw : (--x0, ++tw);
    // With h 64, y0 10 and th 21 the sum is -23, so th becomes 22 and the offset a whole 11. When
    // the box already touches the bottom, the odd sum equals y0, so y0 is at least 1 and can move
    // up by one.
    if ((2 * y0 + th - h) % 2) (y0 + th < h) ? ++th : (--y0, ++th);
    f.trimX = x0, f.trimY = y0, f.trimW = tw, f.trimH = th;
}

namespace {
struct Placed {
    RenderedFrame* f;
    int x, y;
};

// Shelf packing, tallest first: simple, deterministic and dense enough for icon-sized frames.
bool pack(std::vector<RenderedFrame*>& order, int pageW, int pageH, int pad, std::vector<Placed>& out) {
    out.clear();
    int x = pad, y = pad, shelf = 0;
    for (auto* f : order) {
        // Padding goes on both sides of a frame, so with pad 2 a 20-wide frame takes 24 and
        // neighbours sit 4 apart.
        int w = f->trimW + 2 * pad, h = f->trimH + 2 * pad;
        if (x + w > pageW) {
            x = pad;
            y += shelf;
            shelf = 0;
        }
        if (x + w > pageW || y + h > pageH) return false;
        out.push_back({f, x + pad, y + pad});
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

// Copies a frame into the page and repeats its edge pixels into the padding, so filtering at the
// frame's border never pulls in a neighbour's pixels (board strips must join without seams).
void blit(cairo_surface_t* page, const Placed& p, int pad) {
    cairo_surface_flush(page);
    cairo_surface_flush(p.f->surface);
    int ps = cairo_image_surface_get_stride(page), ss = cairo_image_surface_get_stride(p.f->surface);
    auto* pd = cairo_image_surface_get_data(page);
    const auto* sd = cairo_image_surface_get_data(p.f->surface);
    // Repeats at most one pixel, and none when pad is 0, as it would land outside the frame's own
    // cell.
    int e = std::min(pad, 1);
    for (int y = -e; y < p.f->trimH + e; ++y)
        for (int x = -e; x < p.f->trimW + e; ++x) {
            int sx = p.f->trimX + std::clamp(x, 0, p.f->trimW - 1),
                sy = p.f->trimY + std::clamp(y, 0, p.f->trimH - 1);
            std::memcpy(pd + (p.y + y) * ps + (p.x + x) * 4, sd + sy * ss + sx * 4, 4);
        }
    cairo_surface_mark_dirty(page);
}
} // namespace

bool writeSheet(const std::string& plistPath, std::vector<RenderedFrame>& frames, int maxSide, int padding) {
    std::vector<RenderedFrame*> order;
    for (auto& f : frames)
        order.push_back(&f);
    // Ties end at the name so that the layout does not depend on the order frames arrive in.
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) {
        if (a->trimH != b->trimH) return a->trimH > b->trimH;
        if (a->trimW != b->trimW) return a->trimW > b->trimW;
        return a->name < b->name;
    });
    std::vector<Placed> placed;
    int pageW = 0, pageH = 0;
    bool ok = false;
    // Tries 64 x 32, 64 x 64, 128 x 64 and so on, so the first fit is the smallest of these pages;
    // a maxSide of 1000 stops at 512.
    for (int side = 64; side <= maxSide && !ok; side *= 2)
        for (int hside : {side / 2, side})
            if (hside >= 32 && pack(order, side, hside, padding, placed)) {
                pageW = side, pageH = hside, ok = true;
                break;
            }
    if (!ok) {
        std::fprintf(stderr, "imagegen: frames of %s do not fit a %d page\n", plistPath.c_str(), maxSide);
        return false;
    }
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    for (const auto& p : placed)
        blit(page, p, padding);
    // Drops six characters, the length of .plist, so plistPath must end in that extension.
    std::string base = plistPath.substr(0, plistPath.size() - 6);
    std::string pngName = base.substr(base.find_last_of('/') + 1) + ".png";
    bool wrote = image::writePng(page, base + ".png");
    cairo_surface_destroy(page);
    if (!wrote) return false;

    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.f->name < b.f->name; });
    std::ofstream out(plistPath);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const auto& p : placed) {
        const auto* f = p.f;
        int W = cairo_image_surface_get_width(f->surface), H = cairo_image_surface_get_height(f->surface);
        // y is flipped because the offset counts upward from the picture centre: H 64, trimY 10
        // and trimH 22 give 11. The halves are exact because trimFrame made both sums even.
        int ox = (2 * f->trimX + f->trimW - W) / 2, oy = (H - 2 * f->trimY - f->trimH) / 2;
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "        <key>%s</key>\n        <dict>\n"
                      "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "            <key>offset</key><string>{%d,%d}</string>\n"
                      "            <key>rotated</key><false/>\n"
                      "            <key>sourceColorRect</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "            <key>sourceSize</key><string>{%d,%d}</string>\n        </dict>\n",
                      f->name.c_str(), p.x, p.y, f->trimW, f->trimH, ox, oy, f->trimX, f->trimY, f->trimW,
                      f->trimH, W, H);
        out << buf;
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
           "        <key>format</key><integer>2</integer>\n"
           "        <key>textureFileName</key><string>"
        << pngName << "</string>\n        <key>size</key><string>{" << pageW << "," << pageH
        << "}</string>\n    </dict>\n</dict>\n</plist>\n";
    return static_cast<bool>(out);
}
