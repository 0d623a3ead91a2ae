/*
 * Writes a level as a Tiled JSON map, with one group of tile layers per board and the boards side
 * by side in one wide grid. The board's cells are unpacked into fields, and paintCell chooses
 * catalogue tiles layer by layer until the fields are drawn. The grids of tile ids are then
 * streamed out in the order Tiled's format nests them. Fields that no tile can show become error
 * lines, but the map text is still completed.
 */
#include "TiledMapWriter.h"

#include <map>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "CellFields.h"
#include "LevelProperties.h"
#include "level/LevelChecker.h"
#include "level/LevelInfo.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

constexpr const char* kTiledVersion = "1.8.2";
constexpr const char* kFormatVersion = "1.8";
constexpr float kSpawnerOpacity = 0.6f;

// The tiles of every layer, one grid of global tile ids per layer name.
using LayerGrids = std::map<std::string, std::vector<unsigned>>;

// Global ids start at 1 because 0 means an empty cell. The 169 cell tiles take 1 to 169, so the
// objects start at 170.
int firstGid(TileSheet sheet) {
    return sheet == TileSheet::Cells ? 1 : 1 + TileCatalog::get().tileCount(TileSheet::Cells);
}

// Does the tile describe part of what the cell still needs drawn?
int coveredFields(const TileDef& tile, const CellFields& cell, const bool drawn[kTileFieldCount]) {
    // Scores a tile for a cell. A single differing value rules it out, even in a field already
    // drawn, so a tile can't contradict the cell. Fields at their default or already drawn add
    // nothing. For a red bomb (candy 4, colour 3), "random bomb" scores 1, "red bomb" 2 and "green
    // bomb" 0.
    int covered = 0;
    for (const auto& [field, value] : tile.fields) {
        if (cell.get(field) != value) return 0;
        covered += !drawn[int(field)] && !cell.isDefault(field);
    }
    return covered;
}

// Paints a cell layer by layer: in each layer the tile that draws the most of the fields still to
// draw. Fields nothing can draw are reported.
void paintCell(const CellFields& cell, int board, int row, int col, int width, LayerGrids& grids,
               std::vector<std::string>& errors) {
    const TileCatalog& catalog = TileCatalog::get();
    // Shared by the layers of this cell, so a strength shown by a candy tile is not drawn again as
    // a number.
    bool drawn[kTileFieldCount] = {};
    for (const std::string& layer : catalog.layers()) {
        const TileDef* best = nullptr;
        int bestCovered = 0;
        for (const TileDef& tile : catalog.tiles()) {
            if (tile.layer != layer) continue;
            const int covered = coveredFields(tile, cell, drawn);
            // The strict comparison lets the earlier catalogue tile win a tie, and a tile that
            // adds nothing new is not painted.
            if (covered > bestCovered) best = &tile, bestCovered = covered;
        }
        if (!best) continue;
        // Marks the tile's fields at their default as well, since the tile states them too.
        for (const auto& field : best->fields)
            drawn[int(field.first)] = true;
        grids[layer][row * width + TiledMapWriter::boardColumn(board) + col] =
            firstGid(best->sheet) + best->id;
    }
    // What is left here would be lost when the map is read back, so it is reported with its board,
    // counted from 1, and its cell, counted from 0.
    for (int f = 0; f < kTileFieldCount; ++f) {
        if (drawn[f] || cell.isDefault(TileField(f))) continue;
        errors.push_back("board " + std::to_string(board + 1) + " cell " + std::to_string(row) + "," +
                         std::to_string(col) + ": no tile draws " + TileCatalog::fieldName(TileField(f)) +
                         " " + std::to_string(cell.get(TileField(f))));
    }
}

// Places the spawner tile directly, because it has no fields for paintCell to match. The
// catalogue's constructor adds exactly one tile on that layer, so the search finds it. The layer's
// grid must already have its full size.
void markSpawners(const BoardInfo& board, int index, int width, LayerGrids& grids) {
    const TileCatalog& catalog = TileCatalog::get();
    const TileDef* spawner = nullptr;
    for (const TileDef& tile : catalog.tiles())
        if (tile.layer == TileCatalog::spawnerLayer()) spawner = &tile;
    for (const pro::IntVec2& pos : LevelChecker::findSpawners(board))
        grids[TileCatalog::spawnerLayer()][pos.row * width + TiledMapWriter::boardColumn(index) + pos.col] =
            firstGid(spawner->sheet) + spawner->id;
}

void writeProperty(Writer& out, const TiledProperty& p) {
    out.StartObject();
    out.Key("name");
    out.String(p.name.c_str());
    out.Key("type");
    out.String(p.isInt ? "int" : "string");
    out.Key("value");
    if (p.isInt)
        out.Int(p.number);
    else
        out.String(p.text.c_str(), rapidjson::SizeType(p.text.size()));
    out.EndObject();
}

// nextId is shared by groups and layers, since Tiled wants layer ids to be unique across the map.
void writeTileLayer(Writer& out, int& nextId, const std::string& name, const std::vector<unsigned>& data,
                    int width) {
    const bool derived = name == TileCatalog::spawnerLayer();
    out.StartObject();
    out.Key("type");
    out.String("tilelayer");
    out.Key("id");
    out.Int(nextId++);
    out.Key("name");
    out.String(name.c_str());
    out.Key("width");
    out.Int(width);
    out.Key("height");
    out.Int(TiledMapWriter::kBoardHeight);
    out.Key("x");
    out.Int(0);
    out.Key("y");
    out.Int(0);
    out.Key("opacity");
    out.Double(derived ? kSpawnerOpacity : 1.0);
    out.Key("visible");
    out.Bool(true);
    // The spawners follow from the board: shown to help, never read back.
    if (derived) {
        out.Key("locked");
        out.Bool(true);
    }
    out.Key("data");
    // Keeps the ids of a layer on one line instead of one line per cell. The default has to be
    // restored after the array, or the later arrays would be written on one line as well.
    out.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    out.StartArray();
    for (unsigned gid : data)
        out.Uint(gid);
    out.EndArray();
    out.SetFormatOptions(rapidjson::kFormatDefault);
    out.EndObject();
}

void writeBoard(Writer& out, int& nextId, const BoardInfo& board, int index, int width,
                std::vector<std::string>& errors) {
    const TileCatalog& catalog = TileCatalog::get();
    LayerGrids grids;
    // Gives each layer a full grid of empty cells, so that later code can index it freely and a
    // designer finds the unused layers ready to paint on.
    for (const std::string& layer : catalog.layers())
        grids[layer].assign(width * TiledMapWriter::kBoardHeight, 0);
    CellFields cells[kBoardRows][kBoardCols];
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            cells[r][c] = CellFields::fromCell(board.cells[r][c], board.initCandies[r][c]);
    // Comes before painting because paintCell sees one cell at a time and can't know that a
    // neighbour's 2x2 object covers it. The reader applies the same step after painting.
    CellFields::coverBigObjects(cells);
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            paintCell(cells[r][c], index, r, c, width, grids, errors);
    markSpawners(board, index, width, grids);

    out.StartObject();
    out.Key("type");
    out.String("group");
    out.Key("id");
    // The group takes its id before its layers do. With 16 layers, board 1 has id 1 and its layers
    // 2 to 17, and board 2 starts at 18.
    out.Int(nextId++);
    out.Key("name");
    out.String(("board " + std::to_string(index + 1)).c_str());
    out.Key("opacity");
    out.Double(1.0);
    out.Key("visible");
    out.Bool(true);
    out.Key("x");
    out.Int(0);
    out.Key("y");
    out.Int(0);
    out.Key("properties");
    out.StartArray();
    writeProperty(out, {"link", true, board.link, {}});
    out.EndArray();
    out.Key("layers");
    out.StartArray();
    for (const std::string& layer : catalog.layers())
        writeTileLayer(out, nextId, layer, grids[layer], width);
    out.EndArray();
    out.EndObject();
}

// Refers to the tilesets by file name and does not copy their tiles. With dir "../tiled" the first
// source is "../tiled/gleamseeker.tsj"; an empty dir gives the bare name, which means next to the
// map.
void writeTilesets(Writer& out, const std::string& dir) {
    out.Key("tilesets");
    out.StartArray();
    for (TileSheet sheet : {TileSheet::Cells, TileSheet::Objects}) {
        out.StartObject();
        out.Key("firstgid");
        out.Int(firstGid(sheet));
        out.Key("source");
        out.String(((dir.empty() ? std::string() : dir + "/") + TileCatalog::fileName(sheet)).c_str());
        out.EndObject();
    }
    out.EndArray();
}

} // namespace

// The last board's first column plus one board width, so spacing between boards is not repeated
// after the last. A level without boards still gets the width of one.
int TiledMapWriter::mapWidth(int boards) {
    return boards <= 1 ? kBoardWidth : boardColumn(boards - 1) + kBoardWidth;
}

// Returns false if a field could not be drawn, yet text holds the complete map in that case too;
// callers decide by the result whether to use it.
bool TiledMapWriter::write(const LevelInfo& info, const std::string& tilesetDir, std::string& text,
                           std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const int width = mapWidth(info.boards.count);
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.SetIndent(' ', 1);
    out.StartObject();
    const std::pair<const char*, const char*> texts[] = {{"type", "map"},
                                                         {"version", kFormatVersion},
                                                         {"tiledversion", kTiledVersion},
                                                         {"orientation", "orthogonal"},
                                                         {"renderorder", "right-down"}};
    for (const auto& [key, value] : texts) {
        out.Key(key);
        out.String(value);
    }
    const std::pair<const char*, int> numbers[] = {{"width", width},
                                                   {"height", kBoardHeight},
                                                   {"tilewidth", TileCatalog::kCellSize},
                                                   {"tileheight", TileCatalog::kCellSize},
                                                   {"compressionlevel", -1}};
    for (const auto& [key, value] : numbers) {
        out.Key(key);
        out.Int(value);
    }
    out.Key("infinite");
    out.Bool(false);
    out.Key("properties");
    out.StartArray();
    for (const TiledProperty& p : LevelProperties::fromLevel(info))
        writeProperty(out, p);
    out.EndArray();
    writeTilesets(out, tilesetDir);
    int nextId = 1;
    out.Key("layers");
    out.StartArray();
    for (int b = 0; b < info.boards.count; ++b)
        writeBoard(out, nextId, *info.boards.get(b), b, width, errors);
    out.EndArray();
    out.Key("nextlayerid");
    // Has to be written after the boards, when nextId is one above the highest id given out: 35
    // for two boards. Tiled gives this number to the next layer a designer adds.
    out.Int(nextId);
    out.Key("nextobjectid");
    out.Int(1);
    out.EndObject();
    text = std::string(buffer.GetString()) + "\n";
    return errors.size() == before;
}
