#pragma once
#include "ArtParams.h"
#include <cairo.h>
#include <string>

// Renders a TrueType face into a text BMFont (".fnt" plus one PNG page): white glyphs with a
// soft dark outline and drop shadow, so a tinted label reads on any background. With pageOut the
// page's surface is handed to the caller (who destroys it), to be packed onto a sheet as well.
bool bakeFont(const std::string& ttf, const std::string& fntPath, const ArtParams& art,
              const std::string& key, cairo_surface_t** pageOut = nullptr);
