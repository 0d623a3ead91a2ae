/*
 * Turns a Tiled map back into level text in three stages. The tilesets are loaded first, into a
 * table from global tile id to field values; then the tile layers of a board group are painted
 * into a grid of cells; last, the grids are put together as level JSON, which LevelInfo parses and
 * LevelWriter writes out. Problems are collected in one list and reading goes on where it can, so
 * a designer sees many at once. Level text comes out only if the list has not grown.
 */
#include "TiledMapReader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <rapidjson/document.h>

#include "CellFields.h"
#include "LevelProperties.h"
#include "TiledMapWriter.h"
#include "level/LevelInfo.h"
#include "level/LevelJson.h"
#include "level/LevelWriter.h"

namespace {

using Fields = std::vector<std::pair<TileField, int>>;
using Errors = std::vector<std::string>;

// Tiled keeps the flip flags in the top bits of a tile id.
constexpr unsigned kGidMask = 0x1fffffffu;
// Tileset files are small; anything bigger is not one.
constexpr std::uintmax_t kMaxTilesetBytes = 4u << 20;

// The iterative flag makes RapidJSON parse without recursion, so deeply nested input can't use up
// the call stack. The root has to be an object because the callers look up members in it straight
// away.
bool parse(const std::string& text, rapidjson::Document& doc, const std::string& what, Errors& errors) {
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (!doc.HasParseError() && doc.IsObject()) return true;
    errors.push_back(what + " is not a JSON object");
    return false;
}

// Booleans become the integers 1 and 0, so a ticked checkbox in Tiled works as a field value of 1.
// Entries without a name or a value are skipped; a value of another kind, such as 1.5, keeps its
// name but sets neither number nor text.
std::vector<TiledProperty> readProperties(const rapidjson::Value& owner) {
    std::vector<TiledProperty> out;
    const rapidjson::Value* list = levelJson::find(owner, "properties");
    if (!list || !list->IsArray()) return out;
    for (const rapidjson::Value& p : list->GetArray()) {
        const rapidjson::Value* name = levelJson::find(p, "name");
        const rapidjson::Value* value = levelJson::find(p, "value");
        if (!name || !name->IsString() || !value) continue;
        TiledProperty property;
        property.name = name->GetString();
        if (value->IsInt())
            property.isInt = true, property.number = value->GetInt();
        else if (value->IsBool())
            property.isInt = true, property.number = value->GetBool();
        else if (value->IsString())
            property.text = value->GetString();
        out.push_back(property);
    }
    return out;
}

class MapReader {
public:
    // Keeps a reference to the caller's list, which must outlive the reader.
    MapReader(const std::string& dir, Errors& errors) : dir_(dir), errors_(errors) {}

    bool read(const rapidjson::Value& map, std::string& levelText) {
        // The caller's list may already hold lines, so success is judged by growth and not by
        // emptiness.
        const size_t before = errors_.size();
        // A missing width becomes 0. The size check in paintLayer then lets through empty layers
        // alone, so its division by width_ is not reached with 0.
        width_ = map.HasMember("width") && map["width"].IsInt() ? map["width"].GetInt() : 0;
        std::string members;
        LevelProperties::toLevelJson(readProperties(map), members, errors_);
        std::string boards;
        // Must run before the boards are read, because paintTile looks up its ids in tiles_.
        readTilesets(map);
        const rapidjson::Value* layers = levelJson::find(map, "layers");
        if (!layers || !layers->IsArray()) fail("the map has no layers");
        // Counts groups and not layers, so a stray layer does not shift the boards after it. The
        // position in the file decides the board number; the group's name plays no part.
        int board = 0;
        for (rapidjson::SizeType i = 0; layers && layers->IsArray() && i < layers->Size(); ++i) {
            const rapidjson::Value& layer = (*layers)[i];
            if (!isGroup(layer)) {
                fail("layer \"" + nameOf(layer) + "\" is not inside a board group (\"board 1\", ...)");
                continue;
            }
            boards += (board ? ", " : "") + readBoard(layer, board);
            ++board;
        }
        // Stops before any text is built, since after an error some cells may lack fields.
        if (errors_.size() != before) return false;
        LevelInfo info;
        std::string error;
        // The level parser has the last word on the assembled JSON. Writing the parsed level, and
        // not this string, gives the output LevelWriter's own layout. levelText stays untouched on
        // failure.
        if (!info.initWithString("{" + members + ", \"boards\": [" + boards + "]}", error)) {
            fail("the map does not make a level file: " + error);
            return false;
        }
        levelText = LevelWriter::write(info);
        return true;
    }

private:
    static bool isGroup(const rapidjson::Value& layer) {
        const rapidjson::Value* type = levelJson::find(layer, "type");
        return type && type->IsString() && std::string(type->GetString()) == "group";
    }

    static std::string nameOf(const rapidjson::Value& layer) {
        const rapidjson::Value* name = levelJson::find(layer, "name");
        return name && name->IsString() ? name->GetString() : "";
    }

    void readTilesets(const rapidjson::Value& map) {
        const rapidjson::Value* list = levelJson::find(map, "tilesets");
        if (!list || !list->IsArray()) return fail("the map has no tilesets");
        for (const rapidjson::Value& entry : list->GetArray()) {
            const rapidjson::Value* first = levelJson::find(entry, "firstgid");
            const rapidjson::Value* source = levelJson::find(entry, "source");
            if (!first || !first->IsUint()) {
                fail("a tileset of the map has no \"firstgid\"");
                continue;
            }
            // Without a "source" the tileset is embedded in the map, and the entry itself holds
            // the tiles.
            if (!source) {
                readTiles(entry, first->GetUint(), "the map's own tileset");
                continue;
            }
            if (!source->IsString()) {
                fail("a tileset \"source\" is not a file name");
                continue;
            }
            readTilesetFile(source->GetString(), first->GetUint());
        }
    }

    void readTilesetFile(const std::string& source, unsigned firstGid) {
        namespace fs = std::filesystem;
        // An absolute source replaces dir_ here, as std::filesystem joins paths.
        const fs::path path = fs::path(dir_) / source;
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        std::ifstream in(path, std::ios::binary);
        // The size is checked before the content is loaded, so a huge file named by mistake is not
        // read into memory.
        if (ec || !in || size > kMaxTilesetBytes)
            return fail("the tileset \"" + path.string() + "\" cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        if (parse(text.str(), doc, "the tileset \"" + path.string() + "\"", errors_))
            readTiles(doc, firstGid, "the tileset \"" + path.string() + "\"");
    }

    // Fills tiles_ from a tileset's "tiles" list. Properties that are not integers or whose names
    // are unknown are ignored, so designers can add notes of their own.
    void readTiles(const rapidjson::Value& tileset, unsigned firstGid, const std::string& what) {
        const rapidjson::Value* tiles = levelJson::find(tileset, "tiles");
        if (!tiles || !tiles->IsArray()) return fail(what + " has no tiles");
        for (const rapidjson::Value& tile : tiles->GetArray()) {
            const rapidjson::Value* id = levelJson::find(tile, "id");
            if (!id || !id->IsUint()) continue;
            Fields fields;
            for (const TiledProperty& p : readProperties(tile)) {
                TileField field;
                if (p.isInt && TileCatalog::fieldByName(p.name, field)) fields.push_back({field, p.number});
            }
            // Stored even when fields is empty: such a tile paints nothing, while an id missing
            // from the table is an error. With firstgid 170, tile id 4 becomes global id 174.
            tiles_[firstGid + id->GetUint()] = fields;
        }
    }

    std::string readBoard(const rapidjson::Value& group, int board) {
        CellFields cells[kBoardRows][kBoardCols];
        const rapidjson::Value* layers = levelJson::find(group, "layers");
        if (layers && layers->IsArray())
            for (const rapidjson::Value& layer : layers->GetArray())
                if (nameOf(layer) != TileCatalog::spawnerLayer()) paintLayer(layer, board, cells);
        // Works on the whole grid, so it has to wait until the last layer is painted and come
        // before the words are taken.
        CellFields::coverBigObjects(cells);
        // A group without an integer "link" gets 0; if there are several, the last one counts.
        int link = 0;
        for (const TiledProperty& p : readProperties(group))
            if (p.name == "link" && p.isInt) link = p.number;
        std::ostringstream out;
        out << "{\"link\": " << link;
        for (const char* part : {"map", "layout"}) {
            out << ", \"" << part << "\": [";
            for (int r = 0; r < kBoardRows; ++r) {
                out << (r ? ", [" : "[");
                for (int c = 0; c < kBoardCols; ++c) {
                    // Runs in both passes, for "map" and again for "layout", so finish must give
                    // the same cell when repeated.
                    cells[r][c].finish();
                    out << (c ? ", " : "")
                        << (part[0] == 'm' ? cells[r][c].mapWord() : cells[r][c].layoutWord());
                }
                out << "]";
            }
            out << "]";
        }
        out << "}";
        return out.str();
    }

    void paintLayer(const rapidjson::Value& layer, int board, CellFields (&cells)[kBoardRows][kBoardCols]) {
        const std::string where = "board " + std::to_string(board + 1) + " layer \"" + nameOf(layer) + "\"";
        if (isGroup(layer)) return fail(where + " is a group inside a board group");
        const rapidjson::Value* data = levelJson::find(layer, "data");
        if (!data) return; // object and image layers carry nothing of the level
        if (!data->IsArray())
            return fail(where + ": save tile layers as CSV (Map Properties, Tile Layer Format)");
        // Compares with the fixed board height and not the map's own, so a map of another height
        // is caught here too. Later index arithmetic relies on this.
        if (int(data->Size()) != width_ * TiledMapWriter::kBoardHeight)
            return fail(where + " is not as large as the map");
        for (rapidjson::SizeType i = 0; i < data->Size(); ++i) {
            // Id 0 is an empty cell. The mask drops the top three bits, so 0x80000005, a flipped
            // tile 5, reads as plain tile 5.
            if (!(*data)[i].IsUint() || !((*data)[i].GetUint() & kGidMask)) continue;
            // Data runs row by row over the whole map. With a width of 20, index 45 is row 2, map
            // column 5, and the board's first column is then subtracted. A negative result means
            // the tile lies to the left of this board.
            const int row = int(i) / width_, column = int(i) % width_ - TiledMapWriter::boardColumn(board);
            const std::string cell = "board " + std::to_string(board + 1) + " cell " + std::to_string(row) +
                                     "," + std::to_string(column) + " (layer \"" + nameOf(layer) + "\")";
            if (column < 0 || column >= kBoardCols) {
                fail(where + ": a tile at map column " + std::to_string(int(i) % width_) +
                     " is outside the board's " + std::to_string(kBoardCols) + " columns");
                continue;
            }
            paintTile((*data)[i].GetUint() & kGidMask, cell, cells[row][column]);
        }
    }

    // Merges a tile into what other layers have set on the cell. Equal values are accepted: "bear
    // 2" together with "level 2" is fine, but with "level 3" it reports two tiles setting level. A
    // field that fails leaves the tile's other fields to be handled as usual.
    void paintTile(unsigned gid, const std::string& cell, CellFields& fields) {
        auto it = tiles_.find(gid);
        if (it == tiles_.end())
            return fail(cell + ": tile " + std::to_string(gid) + " is in no tileset of the map");
        for (const auto& [field, value] : it->second) {
            const char* name = TileCatalog::fieldName(field);
            if (!CellFields::fits(field, value))
                fail(cell + ": " + name + " " + std::to_string(value) + " does not fit the level file");
            else if (fields.isSet(field) && fields.get(field) != value)
                fail(cell + ": two tiles set " + name + " (" + std::to_string(fields.get(field)) + " and " +
                     std::to_string(value) + ")");
            else
                fields.set(field, value);
        }
    }

    void fail(const std::string& line) { errors_.push_back(line); }

    std::string dir_;
    Errors& errors_;
    int width_ = 0;
    // Global tile id to the fields it sets, over the tilesets of the map together.
    std::map<unsigned, Fields> tiles_;
};

} // namespace

bool TiledMapReader::read(const std::string& mapText, const std::string& mapDir, std::string& levelText,
                          Errors& errors) {
    rapidjson::Document map;
    if (!parse(mapText, map, "the map", errors)) return false;
    return MapReader(mapDir, errors).read(map, levelText);
}
