/*
 * Renders catalogue tiles with cairo and saves them as PNG files together with the two tilesets
 * that refer to them. paint() stacks a tile's pictures in list order, puts the label on top and
 * hands back a surface its caller must destroy. writeAll() runs it over the whole catalogue and
 * writes the tilesets only after every picture is saved, stopping at the first failure and leaving
 * the files written so far.
 */
#include "TilesetPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "ImageWriter.h"
#include "Paint.h"
#include "PictureSet.h"
#include "TilesetWriter.h"

namespace {

constexpr const char* kImageDir = "tiles";
constexpr double kLabelSize = 26.0;
constexpr double kCornerLabelInset = 17.0;
constexpr double kOutlineWidth = 4.0;
const Rgb kLabelFill{1, 1, 1};
const Rgb kLabelOutline{0.16, 0.12, 0.24};
constexpr double kPi = 3.14159265358979323846;

} // namespace

cairo_surface_t* TilesetPainter::paint(const TileDef& tile, std::string& missing) const {
    const int pixels = TilesetWriter::tilePixels(tile.sheet);
    // The area the tile covers, which can be smaller than the square surface; drawing is placed
    // within this area, at the surface's top left, and the rest stays transparent.
    const double w = tile.cols * TileCatalog::kCellSize, h = tile.rows * TileCatalog::kCellSize;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    cairo_t* cr = cairo_create(surface);
    for (const TilePicture& picture : tile.pictures) {
        const Picture* frame = pictures_.findFrame(picture.frame);
        if (!frame) {
            missing = picture.frame;
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            return nullptr;
        }
        // A quarter turn swaps which side of the picture has to fit which side of the tile.
        const bool quarter = std::fmod(std::abs(picture.rotation), 180.0f) == 90.0f;
        const double pw = quarter ? frame->height : frame->width, ph = quarter ? frame->width : frame->height;
        // The smaller ratio keeps the proportions and the whole picture inside: 200x100 turned by
        // 90 counts as 100x200, so a 100x100 area gives min(1, 0.5) = 0.5.
        const double scale = std::min(w / pw, h / ph);
        cairo_save(cr);
        // Cairo applies these to the picture in reverse order: its centre goes to the origin, then
        // it is scaled and mirrored, turned, and moved to the tile's centre. Mirroring thus acts
        // on the picture's own width, before the turn.
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, picture.rotation * kPi / 180.0);
        cairo_scale(cr, picture.mirrored ? -scale : scale, scale);
        cairo_translate(cr, -frame->width / 2.0, -frame->height / 2.0);
        // The group makes opacity act on the finished picture; applied to each shape, it would let
        // overlapping parts show through.
        cairo_push_group(cr);
        frame->paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, picture.opacity);
        cairo_restore(cr);
    }
    if (!tile.label.empty()) {
        // Alone the label is the picture; over one it sits in the corner, clear of the middle.
        const bool alone = tile.pictures.empty();
        paint::label(cr, tile.label, alone ? w / 2 : w - kCornerLabelInset,
                     alone ? h / 2 : h - kCornerLabelInset, kLabelSize, kLabelFill, kLabelOutline,
                     kOutlineWidth);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool TilesetPainter::writeAll(const std::string& dir, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(dir + "/" + kImageDir, ec);
    for (const TileDef& tile : TileCatalog::get().tiles()) {
        std::string missing;
        cairo_surface_t* surface = paint(tile, missing);
        if (!surface) {
            error =
                "the tile \"" + tile.name + "\" needs the picture \"" + missing + "\", which is not drawn";
            return false;
        }
        const std::string path = dir + "/" + TilesetWriter::imagePath(tile, kImageDir);
        // The result is kept so that the surface is released on failure too.
        const bool written = image::writePng(surface, path);
        cairo_surface_destroy(surface);
        if (!written) {
            error = "cannot write \"" + path + "\"";
            return false;
        }
    }
    for (TileSheet sheet : {TileSheet::Cells, TileSheet::Objects}) {
        const std::string path = dir + "/" + TileCatalog::fileName(sheet);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!(out << TilesetWriter::write(sheet, kImageDir))) {
            error = "cannot write \"" + path + "\"";
            return false;
        }
    }
    return true;
}
