#include "Painters.h"

// The splash screen is shown before the game loads its sprite sheets, so the frames it uses are
// drawn a second time as plain files, by the very same painting code so both look alike.
void addSplashPictures(PictureSet& set, const ArtParams& art) {
    const std::string folder = art.text("splash.folder");
    for (const std::string& name : art.texts("splash.frames")) {
        const Picture frame = set.requireFrame(name, "splash.frames");
        set.file(folder + name.substr(name.find_last_of('/') + 1), frame.width, frame.height, frame.paint);
    }
}
