/*
 * Makes the start-up call a single step: seeding through Math::randomize().
 */
#include "pro/ProLib.h"

#include "pro/Math.h"

namespace pro {

void ProLib_Initialize() {
    Math::randomize();
}

} // namespace pro
