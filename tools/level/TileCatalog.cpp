/*
 * Builds one fixed table of paintable tiles, in which a tile pairs a layer name and a list of
 * field values with the pictures and label that show them. The constructor fills the table from
 * the small arrays at the top, and add numbers the tiles separately per sheet in the order they
 * arrive. The map writer searches the table for tiles whose values match a board cell, while the
 * map reader needs the field names, since it takes a tile's values from the tileset file. Saved
 * maps therefore depend on the order of the add calls and on the field names.
 */
#include "TileCatalog.h"

#include <string>

namespace {

using F = TileField;

const std::string kCandy = "images/plist/img_candy/";
const std::string kMap = "images/plist/tex_map/";

// Indexed by TileField, so the order has to follow the enum exactly. The same words are the
// property names in the tilesets: after a rename, tilesets drawn earlier lose that field on
// reading, because readTiles drops names that fieldByName does not find.
constexpr const char* kFieldNames[kTileFieldCount] = {
    "cell", "gap",   "hidden mark", "exit",   "roll",   "warp in", "warp out", "gravity", "ground",
    "belt", "candy", "colour",      "bottom", "frozen", "tied",    "chain",    "level",
};

// Index 0 stays empty because colour values start at 1; red, for example, is value 3.
constexpr const char* kColorNames[] = {"", "green", "blue", "red", "yellow", "purple", "orange"};
constexpr int kColors = 6;
// Six bits could hold warp numbers up to 63, but tiles exist for 1 to 9. A warp numbered 10
// matches no tile, and the writer's paintCell reports it.
constexpr int kWarpNumbers = 9;
constexpr int kLevelNumbers = 30;

// Belt kinds 1-12: the belt picture (mirrored for kinds 5-8), the arrow, and the name by entry
// and exit side, as the game draws them.
struct Belt {
    const char* name;
    const char* belt;
    bool mirrored;
    const char* arrow;
};
// The row index plus one is the belt kind stored in the level, so new kinds go at the end and rows
// must keep their places.
constexpr Belt kBelts[] = {
    {"left to right", "tile_moveRight_2.png", false, "tile_moveRight.png"},
    {"right to left", "tile_moveLeft_2.png", false, "tile_moveLeft.png"},
    {"top to bottom", "tile_moveDown_2.png", false, "tile_moveDown.png"},
    {"bottom to top", "tile_moveUp_2.png", false, "tile_moveUp.png"},
    {"bottom to left", "tile_movecorner_TL_2.png", true, "tile_movecorner_TR_up.png"},
    {"left to top", "tile_movecorner_BL_2.png", true, "tile_movecorner_BR_up.png"},
    {"top to right", "tile_movecorner_BR_2.png", true, "tile_movecorner_BL_down.png"},
    {"right to bottom", "tile_movecorner_TR_2.png", true, "tile_movecorner_TL_down.png"},
    {"left to bottom", "tile_movecorner_TR_2.png", false, "tile_movecorner_TR_down.png"},
    {"top to left", "tile_movecorner_BR_2.png", false, "tile_movecorner_BR_down.png"},
    {"right to top", "tile_movecorner_BL_2.png", false, "tile_movecorner_BL_up.png"},
    {"bottom to right", "tile_movecorner_TL_2.png", false, "tile_movecorner_TL_up.png"},
};

// Ground strengths 1-6 and the object each one is: rows x columns, picture, turn.
struct Ground {
    int rows, cols;
    const char* frame;
    float rotation;
};
// Row g stands for strength g + 1. Strengths 1 and 2 share a picture, as do 4 and 5; the turn by
// -90 degrees makes the wide form out of the tall one.
constexpr Ground kGrounds[] = {{2, 1, "ground_1.png", 0},   {1, 2, "ground_1.png", -90},
                               {2, 2, "ground_2.png", 0},   {3, 2, "ground_3.png", 0},
                               {2, 3, "ground_3.png", -90}, {3, 3, "ground_4.png", 0}};

// Candies that come in every colour: code, name, picture pattern (%c: colour - 1), the picture of
// the randomly coloured one.
struct Colored {
    int code;
    const char* name;
    const char* pattern;
    const char* random;
    // A colourless jar has a picture of its own; the others show their random colour with a mark.
    const char* randomLabel = "?";
};
// Code 0 has no random picture here because the constructor adds the plain random candy on its own
// before it walks this table.
constexpr Colored kColored[] = {
    {0, "candy", "block_%c.png", ""},
    {2, "horizontal striped", "block_hori_%c.png", "block_hori_0.png"},
    {3, "vertical striped", "block_vert_%c.png", "block_vert_0.png"},
    {4, "bomb", "block_bomb_%c.png", "block_bomb_0.png"},
    {5, "jar", "pot-%c.png", "pot-normal.png", ""},
    {6, "colour box", "box_1-color_%c.png", "box_1-color_0.png"},
    {7, "padlock", "padlock_%c.png", "padlock_0.png"},
    {8, "timebomb", "timebomb_%c.png", "timebomb_0.png"},
};

// One-cell obstacles without colour: code, name, picture; with strengths 1-3 pictured as name_N.
struct Plain {
    int code;
    const char* name;
    const char* frame;
    const char* strengthPattern;
};
// An empty last column keeps the constructor from adding strength tiles; a level on such an object
// is then drawn by a tile of the "candy level" layer.
constexpr Plain kPlain[] = {
    {9, "rainbow", "rainbow_ball.png", ""},
    {10, "stone", "mbox_4.png", ""},
    {12, "wooden box", "box_1.png", "box_%d.png"},
    {13, "fireplace", "fireplace.png", ""},
    {14, "keybag", "keybag.png", ""},
    {15, "compass", "nachimpan.png", ""},
    {16, "crown", "crown.png", ""},
    {17, "letter", "letter1.png", ""},
    {18, "crystal", "crystal_lit.png", ""},
    {19, "iron box", "box_4.png", ""},
    {20, "lava", "lava.png", ""},
    {21, "mirror", "mirror.png", ""},
    {22, "bear", "bear_1.png", "bear_%d.png"},
    {23, "lamp", "lamp.png", ""},
    {24, "button", "button_1.png", "button_%d.png"},
};

// The 2 x 2 objects, written on their top-left cell.
struct Big {
    int code;
    const char* name;
    const char* frame;
};
constexpr Big kBig[] = {
    {25, "vault", "vault.png"},
    {26, "big cup", "block_escape-big.png"},
    {27, "bookshelf", "bookshelf.png"},
    {28, "umbrella", "umbrella.png"},
};

// Swaps the first "%" + key for the number: "block_hori_%c.png" with key 'c' and value 2 gives
// "block_hori_2.png". A pattern without the key comes back unchanged.
std::string replaced(std::string pattern, char key, int value) {
    const auto at = pattern.find(std::string("%") + key);
    return at == std::string::npos ? pattern : pattern.replace(at, 2, std::to_string(value));
}

// An empty frame must stay empty, since that means "draw nothing"; with the folder put in front it
// would look like a picture name.
TilePicture candyPicture(const std::string& frame, float rotation = 0, bool mirrored = false) {
    return {frame.empty() ? "" : kCandy + frame, rotation, mirrored, 1.0f};
}

} // namespace

// The table is built on the first call and is constant from then on, so pointers to its tiles stay
// valid until the program ends.
const TileCatalog& TileCatalog::get() {
    static const TileCatalog catalog;
    return catalog;
}

const char* TileCatalog::fieldName(TileField field) {
    return kFieldNames[int(field)];
}

// The match is exact, including case and spaces. On false, out is left as it was, so callers must
// test the result before using it.
bool TileCatalog::fieldByName(const std::string& name, TileField& out) {
    for (int f = 0; f < kTileFieldCount; ++f) {
        if (name == kFieldNames[f]) {
            out = TileField(f);
            return true;
        }
    }
    return false;
}

const char* TileCatalog::fileName(TileSheet sheet) {
    return sheet == TileSheet::Cells ? "gleamseeker.tsj" : "gleamseeker-objects.tsj";
}

// Also works while the table is still being filled, when it counts the tiles added so far; add
// relies on that.
int TileCatalog::tileCount(TileSheet sheet) const {
    int n = 0;
    for (const TileDef& tile : tiles_)
        n += tile.sheet == sheet;
    return n;
}

// Ids start at 0 in both sheets, so an id identifies a tile only together with its sheet. Gives
// null when there is no such tile.
const TileDef* TileCatalog::find(TileSheet sheet, int id) const {
    for (const TileDef& tile : tiles_)
        if (tile.sheet == sheet && tile.id == id) return &tile;
    return nullptr;
}

// Ids run 0, 1, 2, ... within a sheet, in the order of the constructor's calls. A tile inserted in
// the middle shifts the ids after it, and maps saved earlier would then mean other tiles once the
// tilesets are drawn again. New tiles are best added last in their sheet.
void TileCatalog::add(TileDef def) {
    // Taken before the push, so that the new tile does not count itself.
    def.id = tileCount(def.sheet);
    tiles_.push_back(std::move(def));
}

TileCatalog::TileCatalog() {
    // The writer walks the layers in this order and skips fields that an earlier layer has drawn,
    // so "candy level" has to come after "candies". A tile whose layer name is not in this list
    // would never be painted.
    layers_ = {"cells",       spawnerLayer(), "ground",     "bottom", "belts",   "warp entrances",
               "warp exits",  "gravity",      "roll tiles", "exits",  "candies", "2x2 objects",
               "candy level", "frozen",       "tied",       "chains"};
    const TilePicture plate{kMap + "map_cell_1.png"};
    add({TileSheet::Cells, "cells", "cell", {{F::Cell, 1}}, {plate}});
    add({TileSheet::Cells,
         "cells",
         "gap",
         {{F::Gap, 1}},
         {{kMap + "map_cell_2.png", 0, false, 0.35f}},
         "gap"});
    // A layer holds one tile per cell, so a cell with both bits needs a tile that carries both.
    add({TileSheet::Cells, "cells", "cell with the gap bit", {{F::Cell, 1}, {F::Gap, 1}}, {plate}, "gap"});

    for (int g = 0; g < int(std::size(kGrounds)); ++g) {
        const Ground& ground = kGrounds[g];
        TileDef def{TileSheet::Objects,
                    "ground",
                    "ground " + std::to_string(g + 1),
                    {{F::Ground, g + 1}},
                    {candyPicture(ground.frame, ground.rotation)}};
        // The size describes the picture. In a map the object is still one tile id, placed on its
        // top-left cell.
        def.rows = ground.rows;
        def.cols = ground.cols;
        add(def);
    }

    add({TileSheet::Cells, "bottom", "tile", {{F::Bottom, 1}}, {candyPicture("mbox_3.png")}});
    // The Bottom field packs three kinds into one number: 1 is the plain tile, 2 to 4 are jelly 1
    // to 3, and 5 to 7 are ice cookie 1 to 3. Ice cookie 2 is thus stored as 6.
    for (int s = 1; s <= 3; ++s)
        add({TileSheet::Cells,
             "bottom",
             "jelly " + std::to_string(s),
             {{F::Bottom, 1 + s}},
             {candyPicture("jelly_" + std::to_string(s) + ".png")}});
    for (int s = 1; s <= 3; ++s)
        add({TileSheet::Cells,
             "bottom",
             "ice cookie " + std::to_string(s),
             {{F::Bottom, 4 + s}},
             {candyPicture("ice_cookie_" + std::to_string(s) + ".png")}});

    // The belt comes first and its arrow second. Just the belt takes the mirrored flag; the arrow
    // pictures already point the right way for their kind.
    for (int k = 0; k < int(std::size(kBelts)); ++k)
        add({TileSheet::Cells,
             "belts",
             std::string("belt ") + kBelts[k].name,
             {{F::Belt, k + 1}},
             {candyPicture(kBelts[k].belt, 0, kBelts[k].mirrored), candyPicture(kBelts[k].arrow)}});

    for (int n = 1; n <= kWarpNumbers; ++n) {
        add({TileSheet::Cells,
             "warp entrances",
             "warp entrance " + std::to_string(n),
             {{F::WarpIn, n}},
             {{kMap + "tile_warp_1.png"}},
             std::to_string(n)});
    }
    for (int n = 1; n <= kWarpNumbers; ++n) {
        add({TileSheet::Cells,
             "warp exits",
             "warp exit " + std::to_string(n),
             {{F::WarpOut, n}},
             {{kMap + "tile_warp_2.png"}},
             std::to_string(n)});
    }

    // The arrow points the way candies move: away from the feeder.
    const std::pair<int, float> kFeeds[] = {{2, 0.0f}, {4, -90.0f}, {8, 180.0f}};
    // Runs parallel to kFeeds: entry i names the feed direction of entry i there. Values other
    // than 2, 4 and 8 have no tile, so the writer reports them unless they are the field's
    // default.
    const char* kFeedNames[] = {"fed from the left", "fed from below", "fed from the right"};
    for (int i = 0; i < 3; ++i)
        add({TileSheet::Cells,
             "gravity",
             kFeedNames[i],
             {{F::Gravity, kFeeds[i].first}},
             {candyPicture("move_arrow.png", kFeeds[i].second)}});

    add({TileSheet::Cells, "roll tiles", "roll tile up", {{F::Roll, 1}}, {candyPicture("tile_roll.png")}});
    add({TileSheet::Cells,
         "roll tiles",
         "roll tile down",
         {{F::Roll, 4}},
         {candyPicture("tile_roll.png", 180)}});

    add({TileSheet::Cells, "exits", "drop exit", {{F::Exit, 1}}, {candyPicture("drop_exit.png")}});
    // Exit and hidden mark share one layer, so their combination is a tile of its own. For a cell
    // with both bits it covers two fields and wins over the plain drop exit, which covers one.
    add({TileSheet::Cells,
         "exits",
         "drop exit without mark",
         {{F::Exit, 1}, {F::HiddenMark, 1}},
         {{kCandy + "drop_exit.png", 0, false, 0.4f}}});
    add({TileSheet::Cells, "exits", "hidden exit mark", {{F::HiddenMark, 1}}, {}, "no mark"});

    add({TileSheet::Cells, "candies", "no candy", {{F::Candy, 255}}, {}, "none"});
    // Shows the same picture as the green candy, whose colour 1 gives block_0.png; the "?" tells
    // the two apart.
    add({TileSheet::Cells, "candies", "random candy", {{F::Candy, 0}}, {candyPicture("block_0.png")}, "?"});
    for (const Colored& kind : kColored) {
        if (kind.code != 0)
            add({TileSheet::Cells,
                 "candies",
                 std::string("random ") + kind.name,
                 {{F::Candy, kind.code}},
                 {candyPicture(kind.random)},
                 kind.code == int(5) ? "" : "?"});
        // Pictures count colours from 0 and the field from 1: a red bomb has Candy 4 and Color 3
        // and shows block_bomb_2.png.
        for (int c = 1; c <= kColors; ++c)
            add({TileSheet::Cells,
                 "candies",
                 std::string(kColorNames[c]) + " " + kind.name,
                 {{F::Candy, kind.code}, {F::Color, c}},
                 {candyPicture(replaced(kind.pattern, 'c', c - 1))}});
    }
    // The tile without a level is kept beside the strength tiles for levels they don't reach. A
    // wooden box of level 5 gets the bare box here and then "level 5" from the "candy level"
    // layer.
    for (const Plain& kind : kPlain) {
        add({TileSheet::Cells, "candies", kind.name, {{F::Candy, kind.code}}, {candyPicture(kind.frame)}});
        for (int s = 1; *kind.strengthPattern && s <= 3; ++s)
            add({TileSheet::Cells,
                 "candies",
                 std::string(kind.name) + " " + std::to_string(s),
                 {{F::Candy, kind.code}, {F::Level, s}},
                 {candyPicture(replaced(kind.strengthPattern, 'd', s))}});
    }
    // Code 11 has no tile without a level. A drop of level 3 gets its number from the "candy
    // level" layer, but its candy code stays undrawn and is reported.
    for (int level = 1; level <= 2; ++level)
        add({TileSheet::Cells,
             "candies",
             "drop " + std::to_string(level),
             {{F::Candy, 11}, {F::Level, level}},
             {candyPicture("drop_" + std::to_string(level) + ".png")}});

    for (const Big& kind : kBig) {
        TileDef def{TileSheet::Objects,
                    "2x2 objects",
                    kind.name,
                    {{F::Candy, kind.code}},
                    {candyPicture(kind.frame)}};
        def.rows = def.cols = 2;
        add(def);
    }

    // These have a label and no picture, so the number appears over the candy painted below.
    // Levels above 30 have no tile.
    for (int n = 1; n <= kLevelNumbers; ++n)
        add({TileSheet::Cells,
             "candy level",
             "level " + std::to_string(n),
             {{F::Level, n}},
             {},
             std::to_string(n)});
    // Three strengths use up the two bits of the field, as they do for "tied" below.
    for (int s = 1; s <= 3; ++s)
        add({TileSheet::Cells,
             "frozen",
             "frozen " + std::to_string(s),
             {{F::Frozen, s}},
             {candyPicture("ice_" + std::to_string(s) + ".png")}});
    for (int s = 1; s <= 3; ++s)
        add({TileSheet::Cells,
             "tied",
             "tied " + std::to_string(s),
             {{F::Tied, s}},
             {candyPicture("prison_" + std::to_string(s) + ".png")}});
    add({TileSheet::Cells, "chains", "padlock chain", {{F::Chain, 1}}, {candyPicture("chain_center.png")}});
    // Has no fields, so the writer's matching can't pick it; markSpawners finds it by its layer
    // name instead. The arrow points right unturned, so 90 degrees clockwise makes it point down.
    add({TileSheet::Cells, spawnerLayer(), "spawner", {}, {candyPicture("move_arrow.png", 90, false)}});
}
