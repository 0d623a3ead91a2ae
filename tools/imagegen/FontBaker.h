#pragma once
#include "ArtParams.h"
#include <string>

// Renders a TrueType face into a text BMFont (".fnt" plus one PNG page): white glyphs with a
// soft dark outline and drop shadow, so a tinted label reads on any background.
bool bakeFont(const std::string& ttf, const std::string& fntPath, const ArtParams& art,
              const std::string& key);
