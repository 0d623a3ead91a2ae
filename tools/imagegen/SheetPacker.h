#pragma once
#include <cairo.h>
#include <string>
#include <vector>

// A picture drawn at its full size, with the box of its visible pixels.
struct RenderedFrame {
    std::string name;
    cairo_surface_t* surface = nullptr; // owned by the caller
    int trimX = 0, trimY = 0, trimW = 0, trimH = 0;
};

// Trims transparent margins off a drawn picture (keeping the centre offset a whole number).
void trimFrame(RenderedFrame& f);

// Packs trimmed frames into one page of at most maxSide x maxSide and writes the page PNG and
// the property-list sheet beside it. Fails (false, with a message) when the frames do not fit.
bool writeSheet(const std::string& plistPath, std::vector<RenderedFrame>& frames, int maxSide, int padding);
