// The page's rand() and srand(): GNU libc's sequence instead of musl's, so that ?seed=S plays what
// --seed S plays on the desktop. Defined here, they replace the C library's (whose one object file
// holds only these two).
#include "GlibcRandom.h"

#include <cstdlib>

namespace {

GlibcRandom& generator() {
    static GlibcRandom instance;
    return instance;
}

} // namespace

extern "C" void srand(unsigned value) {
    generator().seed(value);
}

extern "C" int rand() {
    return generator().next();
}
