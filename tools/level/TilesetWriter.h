#pragma once

#include <string>

#include "TileCatalog.h"

// The Tiled tileset (.tsj) of one sheet of the catalogue: an image collection, one picture file a
// tile (imageDir/<id>.png, relative to the tileset), each tile with its name and the fields it sets
// as properties. The objects' tiles are drawn from the top-left cell they are painted on.
class TilesetWriter {
public:
    static std::string write(TileSheet sheet, const std::string& imageDir);
    // The picture file of a tile, relative to the tileset.
    static std::string imagePath(const TileDef& tile, const std::string& imageDir);
    // A tile picture's size in pixels.
    static int tilePixels(TileSheet sheet);
};
