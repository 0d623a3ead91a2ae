/*
 * Gathers update time, draw time and draw calls per frame and condenses them into medians, 95th
 * percentiles and worst values. addFrame appends to three parallel lists, summarize works from
 * them without changing them, and report formats the summary together with the texture memory live
 * at that moment.
 */
#include "engine/render/FrameStats.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Nearest-rank percentile: the value below which p of the frames fall.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Ten values at 0.95 give 9.5, so rank 10 and index 9; the clamp keeps a p of 0 from reaching
    // below the first value.
    const size_t rank = size_t(std::ceil(p * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

} // namespace

void FrameStats::addFrame(double updateMs, const RenderStats& render, unsigned frame) {
    // The first frame is taken whatever its time, so the worst frame has a real number; on a tie
    // the earlier frame stays.
    if (_updateMs.empty() || updateMs > _worstUpdateMs) {
        _worstUpdateMs = updateMs;
        _worstFrame = frame;
    }
    _updateMs.push_back(updateMs);
    _drawMs.push_back(render.drawMilliseconds);
    _drawCalls.push_back(render.drawCalls);
}

FrameStats::Summary FrameStats::summarize() const {
    Summary s;
    s.frames = _updateMs.size();
    s.updateMedianMs = percentile(_updateMs, 0.5);
    s.updateP95Ms = percentile(_updateMs, 0.95);
    s.drawMedianMs = percentile(_drawMs, 0.5);
    s.drawP95Ms = percentile(_drawMs, 0.95);
    s.drawCallsMedian = percentile(_drawCalls, 0.5);
    s.drawCallsP95 = percentile(_drawCalls, 0.95);
    s.drawCallsMax = _drawCalls.empty() ? 0 : int(*std::max_element(_drawCalls.begin(), _drawCalls.end()));
    s.updateWorstMs = _worstUpdateMs;
    s.updateWorstFrame = _worstFrame;
    return s;
}

std::string FrameStats::report() const {
    const Summary s = summarize();
    char line[256];
    std::snprintf(
        line, sizeof line,
        "frames %zu, update ms median %.3f p95 %.3f worst %.3f at frame %u, draw ms median %.3f p95 %.3f, "
        "draw calls per frame median %.0f p95 %.0f max %d, textures %.1f MiB",
        s.frames, s.updateMedianMs, s.updateP95Ms, s.updateWorstMs, s.updateWorstFrame, s.drawMedianMs,
        s.drawP95Ms, s.drawCallsMedian, s.drawCallsP95, s.drawCallsMax,
        double(Texture2D::getLiveBytes()) / (1024.0 * 1024.0));
    return line;
}

} // namespace engine
