#include "Painters.h"

namespace {
// Where the copies listed under each art setting go: the sheet and its frames' folder.
struct CopyTarget {
    const char* setting;
    const char* sheet;
    const char* folder;
};
const CopyTarget kTargets[] = {
    // Dialog pictures the effects fly over the board (coins, stars, the moves-left ribbon).
    {"effects.copies", "images/plist/img_effect.plist", "images/plist/img_effect/"},
    // Effect pictures the dialogs show (the win dialog's light rays).
    {"ui.copies", "images/plist/img_UI.plist", "images/plist/UI/"},
};
} // namespace

// A picture one screen keeps on its sheet and another screen draws among its own pictures is drawn
// again, by the same code, onto that screen's sheet, so the screen draws from one page.
void addFrameCopies(PictureSet& set, const ArtParams& art) {
    for (const CopyTarget& target : kTargets)
        for (const std::string& name : art.texts(target.setting)) {
            const Picture copy = set.requireFrame(name, target.setting);
            set.frame(target.sheet, target.folder + name.substr(name.find_last_of('/') + 1), copy.width,
                      copy.height, copy.paint);
        }
}
