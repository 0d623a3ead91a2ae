#pragma once
#include <cairo.h>
#include <string>

// Writes Cairo surfaces as files. PNGs carry straight (not premultiplied) alpha and no time
// chunk, so the same picture always gives the same bytes.
namespace image {
bool writePng(cairo_surface_t* s, const std::string& path);
bool writeJpeg(cairo_surface_t* s, const std::string& path, int quality);
// Creates the folders of path's parent.
void makeParent(const std::string& path);
} // namespace image
