#pragma once

#include <string>
#include <vector>

class LevelInfo;

// A level as a Tiled JSON map (.tmj): the level-wide values as map properties, each board a group
// of tile layers ("board 1", "board 2", ... side by side with one empty column between them), and
// the two tilesets of the catalogue referenced from tilesetDir (a path relative to the map).
class TiledMapWriter {
public:
    // The map text, or false with one line per cell the tilesets cannot draw in errors.
    static bool write(const LevelInfo& info, const std::string& tilesetDir, std::string& out,
                      std::vector<std::string>& errors);

    // The column of board b's first cell in the map, and the map's width.
    static int boardColumn(int board) { return board * (kBoardWidth + 1); }
    static int mapWidth(int boards);
    static constexpr int kBoardWidth = 9;
    static constexpr int kBoardHeight = 10;
};
