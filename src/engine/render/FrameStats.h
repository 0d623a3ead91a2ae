#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace engine {

// Per-frame figures of a run (update time, draw time, draw calls) and their summary.
class FrameStats {
public:
    struct Summary {
        size_t frames = 0;
        double updateMedianMs = 0.0, updateP95Ms = 0.0;
        double drawMedianMs = 0.0, drawP95Ms = 0.0;
        double drawCallsMedian = 0.0, drawCallsP95 = 0.0;
        int drawCallsMax = 0;
        // The slowest update and the number of its frame (as --trace numbers frames); 0 when none.
        double updateWorstMs = 0.0;
        unsigned updateWorstFrame = 0;
    };

    void addFrame(double updateMs, const RenderStats& render, unsigned frame);
    Summary summarize() const;
    // One line: "frames 90, update ms median 0.21 p95 0.40 worst 3.10 at frame 57, draw ms median ...,
    // draw calls per frame median 12 p95 14 max 14, ...".
    std::string report() const;

private:
    std::vector<double> _updateMs;
    std::vector<double> _drawMs;
    std::vector<double> _drawCalls;
    double _worstUpdateMs = 0.0;
    unsigned _worstFrame = 0;
};

} // namespace engine
