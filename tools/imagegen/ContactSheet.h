#pragma once
#include "SheetPacker.h"
#include <string>
#include <vector>

// A review picture of frames in a grid, each over a checkerboard with its name under it.
bool writeContactSheet(const std::string& path, const std::vector<const RenderedFrame*>& frames, int cell);
