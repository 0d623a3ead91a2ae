#include "SheetPacker.h"
#include "ImageWriter.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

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

// Skyline packing, tallest first: each frame goes where its top lands highest (then leftmost) on the
// outline of what is placed so far. Deterministic, and dense enough to hold a font page beside icons.
bool pack(std::vector<RenderedFrame*>& order, int pageW, int pageH, int pad, std::vector<Placed>& out) {
    struct Segment {
        int x, y, w;
    };
    std::vector<Segment> skyline{{0, 0, pageW}};
    out.clear();
    for (auto* f : order) {
        const int w = f->trimW + 2 * pad, h = f->trimH + 2 * pad;
        int bestY = pageH, bestX = 0;
        size_t best = skyline.size();
        for (size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            if (x + w > pageW) break;
            int y = 0;
            for (size_t k = i; k < skyline.size() && skyline[k].x < x + w; ++k)
                y = std::max(y, skyline[k].y);
            if (y + h <= pageH && y < bestY) bestY = y, bestX = x, best = i;
        }
        if (best == skyline.size()) return false;
        out.push_back({f, bestX + pad, bestY + pad});
        // The frame's bottom becomes the outline over its width; segments it covers are cut back.
        std::vector<Segment> next;
        for (const Segment& s : skyline) {
            if (s.x < bestX) next.push_back({s.x, s.y, std::min(s.w, bestX - s.x)});
            if (s.x + s.w > bestX + w) {
                const int from = std::max(s.x, bestX + w);
                next.push_back({from, s.y, s.x + s.w - from});
            }
        }
        next.push_back({bestX, bestY + h, w});
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        skyline.clear();
        for (const Segment& s : next) {
            if (!skyline.empty() && skyline.back().y == s.y)
                skyline.back().w += s.w;
            else
                skyline.push_back(s);
        }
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

namespace {
// The property list of one sheet: the frames of placed that it lists, on the page pngName.
bool writePlist(const std::string& plistPath, const std::vector<const Placed*>& placed,
                const std::string& pngName, int pageW, int pageH) {
    std::ofstream out(plistPath);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const Placed* p : placed) {
        const auto* f = p->f;
        int W = cairo_image_surface_get_width(f->surface), H = cairo_image_surface_get_height(f->surface);
        int ox = (2 * f->trimX + f->trimW - W) / 2, oy = (H - 2 * f->trimY - f->trimH) / 2;
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "        <key>%s</key>\n        <dict>\n"
                      "            <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "            <key>offset</key><string>{%d,%d}</string>\n"
                      "            <key>rotated</key><false/>\n"
                      "            <key>sourceColorRect</key><string>{{%d,%d},{%d,%d}}</string>\n"
                      "            <key>sourceSize</key><string>{%d,%d}</string>\n        </dict>\n",
                      f->name.c_str(), p->x, p->y, f->trimW, f->trimH, ox, oy, f->trimX, f->trimY, f->trimW,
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

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

bool writeSheet(const std::string& plistPath, std::vector<RenderedFrame>& frames, int maxSide, int padding) {
    for (auto& f : frames)
        f.sheet = plistPath;
    return writePage(plistPath.substr(0, plistPath.size() - 6) + ".png", frames, maxSide, padding);
}

bool writePage(const std::string& pngPath, std::vector<RenderedFrame>& frames, int maxSide, int padding) {
    std::vector<RenderedFrame*> order;
    for (auto& f : frames) {
        if (folderOf(f.sheet) != folderOf(pngPath)) {
            std::fprintf(stderr, "imagegen: %s must lie beside its page %s\n", f.sheet.c_str(),
                         pngPath.c_str());
            return false;
        }
        order.push_back(&f);
    }
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) {
        if (a->trimH != b->trimH) return a->trimH > b->trimH;
        if (a->trimW != b->trimW) return a->trimW > b->trimW;
        return a->name < b->name;
    });
    std::vector<Placed> placed;
    int pageW = 0, pageH = 0;
    bool ok = false;
    // The smallest page that holds them: widths in powers of two, heights from half the width up in
    // eighths of it (textures clamp and have no mipmaps, so a page need not be a power of two high).
    for (int side = 64; side <= maxSide && !ok; side *= 2)
        for (int eighths = 4; eighths <= 8; ++eighths) {
            const int hside = side * eighths / 8;
            if (hside >= 32 && pack(order, side, hside, padding, placed)) {
                pageW = side, pageH = hside, ok = true;
                break;
            }
        }
    if (!ok) {
        std::fprintf(stderr, "imagegen: frames of %s do not fit a %d page\n", pngPath.c_str(), maxSide);
        return false;
    }
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    for (const auto& p : placed)
        blit(page, p, padding);
    bool wrote = image::writePng(page, pngPath);
    cairo_surface_destroy(page);
    if (!wrote) return false;

    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.f->name < b.f->name; });
    // Each sheet lists its own frames; they all point at the one page.
    std::map<std::string, std::vector<const Placed*>> bySheet;
    for (const auto& p : placed)
        bySheet[p.f->sheet].push_back(&p);
    const std::string pngName = pngPath.substr(pngPath.find_last_of('/') + 1);
    for (const auto& [sheet, listed] : bySheet)
        ok &= writePlist(sheet, listed, pngName, pageW, pageH);
    return ok;
}
