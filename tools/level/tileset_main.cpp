// tilesetgen: draws the level editor's tilesets from the game's pictures. Usage:
//   tilesetgen ART_JSON OUT_DIR
// writes OUT_DIR/gleamseeker.tsj, OUT_DIR/gleamseeker-objects.tsj and their pictures in OUT_DIR/tiles.
#include <cstdio>
#include <filesystem>

#include "ArtParams.h"
#include "Paint.h"
#include "Painters.h"
#include "TilesetPainter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tilesetgen ART_JSON OUT_DIR\n");
        return 2;
    }
    ArtParams art;
    if (!art.load(argv[1])) {
        std::fprintf(stderr, "tilesetgen: cannot read %s\n", argv[1]);
        return 2;
    }
    for (const std::string& font : art.texts("font.files")) {
        if (std::filesystem::exists(font)) {
            paint::setFontFile(font);
            break;
        }
    }
    PictureSet set;
    for (auto add : {addCandyPictures, addBoardPictures, addObstaclePictures, addUiPictures, addHudPictures,
                     addEffectPictures, addMapPictures})
        add(set, art);
    std::string error;
    if (!TilesetPainter(set).writeAll(argv[2], error)) {
        std::fprintf(stderr, "tilesetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
