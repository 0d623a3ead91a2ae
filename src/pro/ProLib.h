#pragma once

namespace pro {

// The foundation library's start-up entry, called once before the first scene: seeds the game's
// random generator from the clock.
void ProLib_Initialize();

} // namespace pro
