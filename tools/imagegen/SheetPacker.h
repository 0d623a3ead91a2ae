#pragma once
#include <cairo.h>
#include <string>
#include <vector>

// A picture drawn at its full size, with the box of its visible pixels.
struct RenderedFrame {
    std::string name;
    cairo_surface_t* surface = nullptr; // owned by the caller
    int trimX = 0, trimY = 0, trimW = 0, trimH = 0;
    std::string sheet = {}; // the property list that names it (writePage)
};

// Trims transparent margins off a drawn picture (keeping the centre offset a whole number).
void trimFrame(RenderedFrame& f);

// Packs trimmed frames into one page of at most maxSide x maxSide and writes the page PNG and
// the property-list sheet beside it. Fails (false, with a message) when the frames do not fit.
bool writeSheet(const std::string& plistPath, std::vector<RenderedFrame>& frames, int maxSide, int padding);

// Packs the frames of several sheets into one page, written at pngPath; each frame is listed in the
// sheet its `sheet` names, and every such sheet lies beside the page. One page for the pictures a
// screen draws together lets them share draw calls.
bool writePage(const std::string& pngPath, std::vector<RenderedFrame>& frames, int maxSide, int padding);
