#pragma once

#include "soundgen/MusicDesign.h"
#include "soundgen/RenderedSound.h"

namespace soundgen {

// Plays a music score into a seamless stereo loop.
class MusicRenderer {
public:
    // The loop's length: its bars, to the nearest sample.
    static size_t loopFrames(const MusicDesign& design);
    // `passes` copies of the loop back to back, unmastered, as one continuous performance.
    static std::vector<Buffer> renderPasses(const MusicDesign& design, int passes);
    // One period of the endless loop: the second of two passes, whose start already holds the
    // release and reverb tails of the notes that ring over the loop point.
    static RenderedSound render(const MusicDesign& design);
};

} // namespace soundgen
