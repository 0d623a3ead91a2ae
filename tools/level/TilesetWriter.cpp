/*
 * Builds the JSON text of one tileset in memory by streaming it through a rapidjson writer, so
 * keys and values must be emitted strictly in pairs and each object or array closed in turn.
 * write() emits the sheet's header and then picks that sheet's tiles from the shared catalogue for
 * writeTile(). The size and path helpers are also what the painter uses, which keeps the saved
 * pictures in step with what the tileset says about them.
 */
#include "TilesetWriter.h"

#include <functional>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The callback runs right after the "value" key and must write exactly one JSON value, matching
// the given type; this lets one helper serve strings and integers.
void property(Writer& out, const char* name, const char* type, const std::function<void()>& value) {
    out.StartObject();
    out.Key("name");
    out.String(name);
    out.Key("type");
    out.String(type);
    out.Key("value");
    value();
    out.EndObject();
}

void writeTile(Writer& out, const TileDef& tile, const std::string& imageDir) {
    const int size = TilesetWriter::tilePixels(tile.sheet);
    out.StartObject();
    out.Key("id");
    out.Int(tile.id);
    out.Key("image");
    out.String(TilesetWriter::imagePath(tile, imageDir).c_str());
    out.Key("imagewidth");
    out.Int(size);
    out.Key("imageheight");
    out.Int(size);
    out.Key("properties");
    out.StartArray();
    property(out, "name", "string", [&] { out.String(tile.name.c_str()); });
    property(out, "layer", "string", [&] { out.String(tile.layer.c_str()); });
    // The value is copied into v because a structured binding cannot be captured directly before
    // C++20.
    for (const auto& [field, value] : tile.fields)
        property(out, TileCatalog::fieldName(field), "int", [&, v = value] { out.Int(v); });
    out.EndArray();
    out.EndObject();
}

} // namespace

int TilesetWriter::tilePixels(TileSheet sheet) {
    // Pictures are square: one cell a side for the cell sheet, kObjectCells cells a side for
    // objects.
    return TileCatalog::kCellSize * (sheet == TileSheet::Objects ? TileCatalog::kObjectCells : 1);
}

std::string TilesetWriter::imagePath(const TileDef& tile, const std::string& imageDir) {
    // The prefix keeps the sheets apart in their shared folder: id 3 gives cell_3.png or
    // object_3.png.
    return imageDir + "/" + (tile.sheet == TileSheet::Objects ? "object_" : "cell_") +
           std::to_string(tile.id) + ".png";
}

std::string TilesetWriter::write(TileSheet sheet, const std::string& imageDir) {
    const TileCatalog& catalog = TileCatalog::get();
    const int size = tilePixels(sheet);
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.SetIndent(' ', 1);
    out.StartObject();
    out.Key("type");
    out.String("tileset");
    out.Key("version");
    out.String("1.8");
    out.Key("tiledversion");
    out.String("1.8.2");
    out.Key("name");
    out.String(sheet == TileSheet::Cells ? "gleamseeker" : "gleamseeker objects");
    out.Key("tilewidth");
    out.Int(size);
    out.Key("tileheight");
    out.Int(size);
    out.Key("tilecount");
    out.Int(catalog.tileCount(sheet));
    // Zero columns marks an image collection in Tiled, where each tile has its own file and there
    // is no grid to cut up.
    out.Key("columns");
    out.Int(0);
    out.Key("margin");
    out.Int(0);
    out.Key("spacing");
    out.Int(0);
    // Tiled draws a tile from the bottom-left corner of its cell; an object picture is three cells
    // tall with the object at its top, so moving it down two cells puts it on the painted cell.
    if (sheet == TileSheet::Objects) {
        out.Key("tileoffset");
        out.StartObject();
        out.Key("x");
        out.Int(0);
        out.Key("y");
        out.Int(size - TileCatalog::kCellSize);
        out.EndObject();
    }
    out.Key("tiles");
    out.StartArray();
    for (const TileDef& tile : catalog.tiles())
        if (tile.sheet == sheet) writeTile(out, tile, imageDir);
    out.EndArray();
    out.EndObject();
    return std::string(buffer.GetString()) + "\n";
}
