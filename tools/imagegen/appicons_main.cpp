// appicons: draws the desktop icon at every size into an icon theme folder. Usage:
//   appicons ART_JSON OUT_DIR ICON_NAME
// writes OUT_DIR/hicolor/NxN/apps/ICON_NAME.png for each size of "appIcon.sizes".
#include "ArtParams.h"
#include "ImageWriter.h"
#include "Painters.h"
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: appicons ART_JSON OUT_DIR ICON_NAME\n");
        return 2;
    }
    ArtParams art;
    if (!art.load(argv[1])) {
        std::fprintf(stderr, "appicons: cannot read %s\n", argv[1]);
        return 2;
    }
    PictureSet set;
    addAppIcons(set, art, argv[3]);
    bool ok = true;
    for (const Picture& icon : set.files()) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon.width, icon.height);
        cairo_t* cr = cairo_create(s);
        icon.paint(cr);
        cairo_destroy(cr);
        ok &= image::writePng(s, std::string(argv[2]) + "/" + icon.name);
        cairo_surface_destroy(s);
    }
    if (!ok) std::fprintf(stderr, "appicons: cannot write into %s\n", argv[2]);
    return ok ? 0 : 1;
}
