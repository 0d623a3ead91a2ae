/*
 * Renders the printable ASCII characters of a font with a gradient fill, an outline and a drop
 * shadow, and writes them as one PNG page plus a text description of glyph boxes and kerning. Each
 * glyph goes from a FreeType coverage bitmap to padded float colour, then to a place on the page,
 * and last to premultiplied pixels. Packing has to finish before the surface is created, since it
 * decides the page size, and before the text is written, since that records the positions. The
 * font face stays open to the end because the kerning is read last.
 */
#include "FontBaker.h"
#include "ImageWriter.h"
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <vector>

namespace {
// left and top place the padded box relative to the pen position and the baseline, with top
// counted upward; x and y are its corner on the page and are set by the packing loop.
struct Glyph {
    unsigned code;
    int w = 0, h = 0, left = 0, top = 0, advance = 0;
    std::vector<float> rgba; // straight colour, w*h*4, 0..1
    int x = 0, y = 0;
};

// Spreads a coverage mask by radius r (a round brush with a soft edge).
std::vector<float> dilate(const std::vector<float>& m, int w, int h, double r) {
    std::vector<float> out(m.size());
    int ir = static_cast<int>(std::ceil(r));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -ir; dy <= ir; ++dy)
                for (int dx = -ir; dx <= ir; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    // Full weight inside the brush, fading over one pixel around r: for r = 2 a
                    // distance of 1 gives 1, 2 gives 0.5 and 3 gives 0.
                    double k = std::clamp(r + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
                    best = std::max(best, static_cast<float>(m[sy * w + sx] * k));
                }
            out[y * w + x] = best;
        }
    return out;
}

// Composites colour c with alpha a over dst, which holds straight, not premultiplied, colour. That
// is why the sum is divided by the resulting alpha, and why a fully clear result returns early.
void over(float* dst, const Rgb& c, float a) {
    float da = dst[3], oa = a + da * (1 - a);
    if (oa <= 0) return;
    const double src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k)
        dst[k] = static_cast<float>((src[k] * a + dst[k] * da * (1 - a)) / oa);
    dst[3] = oa;
}
} // namespace

bool bakeFont(const std::string& ttf, const std::string& fntPath, const ArtParams& art,
              const std::string& key, cairo_surface_t** pageOut) {
    // Freed on every way out, the early ones included.
    struct FreeType {
        FT_Library lib = nullptr;
        FT_Face face = nullptr;
        ~FreeType() {
            // The face goes before the library, since closing the library also frees its faces.
            if (face) FT_Done_Face(face);
            if (lib) FT_Done_FreeType(lib);
        }
    } ft;
    FT_Library& lib = ft.lib;
    FT_Face& face = ft.face;
    // FreeType returns zero on success, and the || keeps the face from being opened when the
    // library failed to start.
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, ttf.c_str(), 0, &face)) {
        std::fprintf(stderr, "imagegen: cannot open font %s\n", ttf.c_str());
        return false;
    }
    int size = art.integer(key + ".size");
    double outline = art.num(key + ".outline");
    int shadowY = art.integer(key + ".shadowY");
    Rgb top = art.color(key + ".fillTop"), bottom = art.color(key + ".fillBottom"),
        edge = art.color(key + ".outlineColor");
    FT_Set_Pixel_Sizes(face, 0, size);
    // Room for the outline and its soft edge: an outline of 2.5 gives ceil(2.5) + 1 = 4 pixels on
    // each side.
    int pad = static_cast<int>(std::ceil(outline)) + 1;
    // FreeType metrics are in 1/64 pixel, so the shift drops the fraction: 1930 becomes 30.
    int base = static_cast<int>(face->size->metrics.ascender >> 6) + pad;
    int lineHeight = static_cast<int>(face->size->metrics.height >> 6) + 2 * pad;

    std::vector<Glyph> glyphs;
    for (unsigned code = 32; code < 127; ++code) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER)) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        Glyph g;
        g.code = code;
        g.advance = static_cast<int>(face->glyph->advance.x >> 6);
        g.left = face->glyph->bitmap_left - pad;
        g.top = face->glyph->bitmap_top + pad;
        g.w = static_cast<int>(bm.width) + 2 * pad;
        // The extra shadowY rows at the bottom hold the shadow, which is the outline moved down by
        // that much.
        g.h = static_cast<int>(bm.rows) + 2 * pad + shadowY;
        std::vector<float> cov(static_cast<size_t>(g.w) * g.h, 0.f);
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x)
                cov[(y + pad) * g.w + x + pad] = bm.buffer[y * bm.pitch + x] / 255.f;
        auto ring = dilate(cov, g.w, g.h, outline);
        g.rgba.assign(cov.size() * 4, 0.f);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                float* px = &g.rgba[(y * g.w + x) * 4];
                // Layers go from back to front: shadow, outline, fill. The shadow reads the ring
                // shadowY rows higher, and the check keeps that index from going negative.
                if (y >= shadowY) over(px, edge, ring[(y - shadowY) * g.w + x] * 0.45f);
                over(px, edge, ring[y * g.w + x]);
                // The gradient spans each glyph's own bitmap height, so a low letter still runs
                // from the top colour towards the bottom one. A glyph without rows, such as the
                // space, uses 0 and avoids dividing by zero.
                double t = bm.rows ? std::clamp((y - pad) / double(bm.rows), 0.0, 1.0) : 0;
                over(px, top.mix(bottom, t), cov[y * g.w + x]);
            }
        glyphs.push_back(std::move(g));
    }

    // Shelf-pack the glyphs into the smallest square page that holds them.
    int page = 64;
    // Tries 64, 128 and so on up to 2048, placing the glyphs afresh each time, so positions from a
    // failed try are overwritten.
    for (;; page *= 2) {
        int x = 1, y = 1, shelf = 0;
        bool fits = true;
        for (auto& g : glyphs) {
            if (x + g.w + 1 > page) x = 1, y += shelf + 1, shelf = 0;
            // After a possible move to a new shelf, this catches a glyph wider than the page as
            // well as one that runs off the bottom.
            if (x + g.w + 1 > page || y + g.h + 1 > page) {
                fits = false;
                break;
            }
            g.x = x, g.y = y;
            x += g.w + 1;
            shelf = std::max(shelf, g.h);
        }
        if (fits) break;
        // Leaves before a surface exists, so *pageOut is not written in this case.
        if (page >= 2048) return false;
    }
    // A new image surface starts fully clear, so the one pixel gaps between glyphs need no
    // filling.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page, page);
    unsigned char* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (const auto& g : glyphs)
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                const float* p = &g.rgba[(y * g.w + x) * 4];
                auto to8 = [](double v) {
                    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
                };
                uint32_t a = to8(p[3]);
                // Cairo's ARGB32 wants colour multiplied by alpha in one native 32-bit word:
                // colour (1, 0.5, 0) at alpha 0.5 becomes 128, 128, 64, 0.
                uint32_t px = a << 24 | to8(p[0] * p[3]) << 16 | to8(p[1] * p[3]) << 8 | to8(p[2] * p[3]);
                reinterpret_cast<uint32_t*>(d + (g.y + y) * stride)[g.x + x] = px;
            }
    cairo_surface_mark_dirty(s);
    // Swaps the last four characters for ".png", so fntPath must end in a dot and three letters.
    std::string pngPath = fntPath.substr(0, fntPath.size() - 4) + ".png";
    std::string pngName = pngPath.substr(pngPath.find_last_of('/') + 1);
    bool ok = image::writePng(s, pngPath);
    // With pageOut the caller takes over the surface and must destroy it, even if writing the PNG
    // failed.
    if (pageOut)
        *pageOut = s;
    else
        cairo_surface_destroy(s);

    std::ofstream out(fntPath);
    out << "info face=\"" << face->family_name << "\" size=" << size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << pad << "," << pad
        << "," << pad << "," << pad << " spacing=1,1\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << page << " scaleH=" << page
        << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pngName << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const auto& g : glyphs)
        out << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=" << g.left << " yoffset=" << (base - g.top) << " xadvance=" << g.advance
            << " page=0 chnl=15\n";
    // Pairs are collected first because their count has to be written ahead of them.
    std::vector<std::string> kerns;
    if (FT_HAS_KERNING(face))
        for (const auto& a : glyphs)
            for (const auto& b : glyphs) {
                FT_Vector k;
                FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code), FT_Get_Char_Index(face, b.code),
                               FT_KERNING_DEFAULT, &k);
                // Pairs whose adjustment comes to zero whole pixels are left out.
                if (k.x >> 6)
                    kerns.push_back("kerning first=" + std::to_string(a.code) + " second=" +
                                    std::to_string(b.code) + " amount=" + std::to_string(k.x >> 6));
            }
    out << "kernings count=" << kerns.size() << "\n";
    for (const auto& k : kerns)
        out << k << "\n";
    // The text is written even when the PNG failed; success needs both.
    return ok && static_cast<bool>(out);
}
