#pragma once

#include <string>

#include <cairo.h>

class ArtParams;
class PictureSet;
struct TileDef;

// Draws the tiles of the catalogue from the game's own pictures, so a designer paints with what the
// player will see: each picture fitted into the cells the tile covers, turned and mirrored as the
// board draws it, and the tile's label (a warp's number, a strength) over it.
class TilesetPainter {
public:
    explicit TilesetPainter(const PictureSet& pictures) : pictures_(pictures) {}

    // A new surface with the tile drawn, or null (with missing set) when a picture is not drawn
    // by the picture set.
    cairo_surface_t* paint(const TileDef& tile, std::string& missing) const;

    // Writes both tilesets and every tile picture into dir; false when a file cannot be written.
    bool writeAll(const std::string& dir, std::string& error) const;

private:
    const PictureSet& pictures_;
};
