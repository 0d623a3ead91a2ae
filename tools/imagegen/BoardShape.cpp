#include "BoardShape.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kInf = 1e20f;

// Exact squared Euclidean distance transform along one line (lower envelope of parabolas).
void edt1(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    int k = 0;
    v[0] = 0;
    z[0] = -kInf;
    z[1] = kInf;
    for (int q = 1; q < n; ++q) {
        float s;
        while (true) {
            int p = v[k];
            s = ((f[q] + q * float(q)) - (f[p] + p * float(p))) / (2.f * (q - p));
            if (s <= z[k] && k > 0)
                --k;
            else
                break;
        }
        if (s <= z[k]) { // k == 0 and the new parabola dominates
            v[0] = q;
            z[0] = -kInf;
            z[1] = kInf;
            continue;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kInf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        d[q] = (q - v[k]) * float(q - v[k]) + f[v[k]];
    }
}

// Distance (in samples) from every sample to the nearest sample where mask is true.
std::vector<float> distanceTo(const std::vector<char>& mask, int side) {
    std::vector<float> g(mask.size()), tmp(side), out(side);
    std::vector<int> v(side);
    std::vector<float> z(side + 1);
    for (size_t i = 0; i < mask.size(); ++i)
        g[i] = mask[i] ? 0.f : kInf;
    for (int y = 0; y < side; ++y) {
        edt1(&g[y * side], out.data(), side, v, z);
        std::copy(out.begin(), out.end(), g.begin() + y * side);
    }
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y)
            tmp[y] = g[y * side + x];
        edt1(tmp.data(), out.data(), side, v, z);
        for (int y = 0; y < side; ++y)
            g[y * side + x] = std::sqrt(out[y]);
    }
    return g;
}

std::vector<char> threshold(const std::vector<float>& d, float r, bool below) {
    std::vector<char> m(d.size());
    for (size_t i = 0; i < d.size(); ++i)
        m[i] = below ? d[i] <= r : d[i] > r;
    return m;
}

std::vector<char> invert(const std::vector<char>& m) {
    std::vector<char> o(m.size());
    for (size_t i = 0; i < m.size(); ++i)
        o[i] = !m[i];
    return o;
}
} // namespace

BoardShape::BoardShape(const std::array<std::array<bool, 3>, 3>& present, double outerRadius,
                       double innerRadius, int samplesPerCell)
    : n_(samplesPerCell), side_(3 * samplesPerCell) {
    std::vector<char> in(static_cast<size_t>(side_) * side_);
    for (int y = 0; y < side_; ++y)
        for (int x = 0; x < side_; ++x)
            in[y * side_ + x] = present[y / n_][x / n_];
    float ri = static_cast<float>(innerRadius * n_), ro = static_cast<float>(outerRadius * n_);
    // Closing (grow, then shrink) fills the inner corners with a fillet of radius ri.
    auto grown = threshold(distanceTo(in, side_), ri, true);
    auto closed = threshold(distanceTo(invert(grown), side_), ri, false);
    // Opening (shrink, then grow) rounds the outer corners with radius ro.
    auto shrunk = threshold(distanceTo(invert(closed), side_), ro, false);
    auto opened = threshold(distanceTo(shrunk, side_), ro, true);
    // Where the neighbourhood ends the shape goes on: keep the plain cells at the border samples.
    depth_ = distanceTo(invert(opened), side_);
    for (size_t i = 0; i < depth_.size(); ++i)
        depth_[i] = opened[i] ? depth_[i] / n_ : 0.f;
}

double BoardShape::depth(double x, double y) const {
    // Sample centre grid: x in cells -> column; y up -> row from the top.
    double fx = (x + 1.5) * n_ - 0.5, fy = (1.5 - y) * n_ - 0.5;
    int ix = std::clamp(static_cast<int>(std::floor(fx)), 0, side_ - 2);
    int iy = std::clamp(static_cast<int>(std::floor(fy)), 0, side_ - 2);
    double tx = std::clamp(fx - ix, 0.0, 1.0), ty = std::clamp(fy - iy, 0.0, 1.0);
    auto at = [&](int cx, int cy) { return static_cast<double>(depth_[cy * side_ + cx]); };
    return (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
           (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
}
