#pragma once

#include <string>
#include <vector>

// Reads a Tiled JSON map made with the catalogue's tilesets back into a level file. What each
// painted tile means comes from its properties in the tileset (the field names of the catalogue),
// so any tile layer of a board group may carry any tile; the spawner layer is only shown, never
// read. Tilesets are found relative to mapDir, as Tiled finds them.
class TiledMapReader {
public:
    // The level file text, or false with one line per problem in errors.
    static bool read(const std::string& mapText, const std::string& mapDir, std::string& levelText,
                     std::vector<std::string>& errors);
};
