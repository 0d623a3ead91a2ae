#pragma once

#include <string>
#include <utility>
#include <vector>

// The vocabulary of the level editor: every tile a designer paints, the layer it belongs to, the
// level-file fields it sets and the game pictures it is drawn from. The converter writes maps with
// it, the asset build draws the tilesets from it, and the tilesets carry each tile's fields as
// properties, which is what the converter reads back.
enum class TileField {
    Cell,       // map bit 0: part of the playfield
    Gap,        // map bit 1: a pass-through gap
    HiddenMark, // map bit 2: no exit marker
    Exit,       // map bit 3: a drop exit
    Roll,       // map bits 4-7: a roll tile (1 up, 4 down)
    WarpIn,     // map bits 8-13
    WarpOut,    // map bits 14-19
    Gravity,    // map bits 20-23: where the cell is fed from
    Ground,     // map bits 24-27
    Belt,       // map bits 28-31
    Candy,      // layout bits 0-7: the candy code
    Color,      // layout bits 8-11
    Bottom,     // layout bits 12-15
    Frozen,     // layout bits 16-17
    Tied,       // layout bits 18-19
    Chain,      // layout bit 20
    Level,      // layout bits 24-31: the main candy's level
};
constexpr int kTileFieldCount = int(TileField::Level) + 1;

// The two tilesets: cell-sized tiles, and objects that cover several cells (drawn from the
// top-left cell they are painted on).
enum class TileSheet { Cells, Objects };

// One picture of the game drawn into a tile: a sprite frame name, turned and mirrored as the game
// turns it; a frame of "" draws nothing.
struct TilePicture {
    std::string frame;
    float rotation = 0.0f; // degrees, clockwise
    bool mirrored = false;
    float opacity = 1.0f;
};

struct TileDef {
    TileDef(TileSheet sheet_, std::string layer_, std::string name_,
            std::vector<std::pair<TileField, int>> fields_, std::vector<TilePicture> pictures_,
            std::string label_ = "")
        : sheet(sheet_), layer(std::move(layer_)), name(std::move(name_)), fields(std::move(fields_)),
          pictures(std::move(pictures_)), label(std::move(label_)) {}

    TileSheet sheet = TileSheet::Cells;
    std::string layer;
    std::string name;
    std::vector<std::pair<TileField, int>> fields;
    std::vector<TilePicture> pictures;
    // Drawn over the pictures (a warp's number, a strength), or "".
    std::string label;
    // Cells covered, for objects.
    int rows = 1;
    int cols = 1;
    // The tile's id inside its tileset.
    int id = 0;
};

class TileCatalog {
public:
    static const TileCatalog& get();

    // The tile layers of a board, from the bottom up; the layer that shows the spawners is written
    // for reading only.
    const std::vector<std::string>& layers() const { return layers_; }
    static const char* spawnerLayer() { return "spawners"; }
    const std::vector<TileDef>& tiles() const { return tiles_; }
    int tileCount(TileSheet sheet) const;
    const TileDef* find(TileSheet sheet, int id) const;

    // The property name of a field in the tilesets ("cell", "warp in", ...), and back.
    static const char* fieldName(TileField field);
    static bool fieldByName(const std::string& name, TileField& out);

    // The tilesets' file names and tile sizes (one board cell is 75 points).
    static constexpr int kCellSize = 75;
    static constexpr int kObjectCells = 3;
    static const char* fileName(TileSheet sheet);

private:
    TileCatalog();
    void add(TileDef def);
    std::vector<std::string> layers_;
    std::vector<TileDef> tiles_;
};
