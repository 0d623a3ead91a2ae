#include "Paint.h"
#include "Painters.h"
#include <cmath>

using namespace paint;

namespace {

// The icon on a unit canvas: a rounded tile in the title screen's sky, a glow, the red heart
// candy in front and, from `detailFrom` pixels up, a star candy and a sparkle beside it. Below
// that size they would only be noise, so the small icons keep the heart alone and larger.
void appIcon(cairo_t* cr, const ArtParams& art, int size) {
    const bool detailed = size >= art.integer("appIcon.detailFrom");
    const double s = size, margin = s * art.num("appIcon.margin");
    const double tile = s - 2 * margin;
    roundRect(cr, margin, margin, tile, tile, tile * art.num("appIcon.corner"));
    vgradFill(cr, margin, margin + tile, art.color("backgrounds.top"), art.color("backgrounds.bottom"));
    roundRect(cr, margin, margin, tile, tile, tile * art.num("appIcon.corner"));
    cairo_clip(cr);
    glow(cr, s * 0.5, s * 0.46, s * 0.05, s * 0.48, {1, 1, 0.9}, 0.55, art.color("backgrounds.bottom"));
    const int heart = art.indexIn("appIcon.candy", "colors");
    if (detailed) {
        drawCandy(cr, art, heart, s * 0.44, s * 0.45, s * 0.28);
        drawCandy(cr, art, art.indexIn("appIcon.secondCandy", "colors"), s * 0.71, s * 0.71, s * 0.15);
        sparkle(cr, s * 0.24, s * 0.22, s * 0.07);
    } else {
        drawCandy(cr, art, heart, s * 0.5, s * 0.52, s * 0.36);
    }
    cairo_reset_clip(cr);
}

} // namespace

void addAppIcons(PictureSet& set, const ArtParams& a, const std::string& iconName) {
    const ArtParams* art = &a;
    for (int size : a.integers("appIcon.sizes")) {
        const std::string px = std::to_string(size);
        set.file("hicolor/" + px + "x" + px + "/apps/" + iconName + ".png", size, size,
                 [art, size](cairo_t* cr) { appIcon(cr, *art, size); });
    }
}
