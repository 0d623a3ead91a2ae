#include "Painters.h"
#include <cstdio>
#include <cstdlib>

// The splash screen is shown before the game loads its sprite sheets, so the frames it uses are
// drawn a second time as plain files, by the very same painting code so both look alike.
void addSplashPictures(PictureSet& set, const ArtParams& art) {
    const std::string folder = art.text("splash.folder");
    for (const std::string& name : art.texts("splash.frames")) {
        const Picture* frame = set.findFrame(name);
        if (!frame) {
            std::fprintf(stderr, "imagegen: art parameters: splash.frames names no drawn frame %s\n",
                         name.c_str());
            std::exit(1);
        }
        set.file(folder + name.substr(name.find_last_of('/') + 1), frame->width, frame->height, frame->paint);
    }
}
