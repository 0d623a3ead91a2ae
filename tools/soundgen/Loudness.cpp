/*
 * Measures how loud sample buffers sound and scales them to a target. Samples run through two
 * filters in series, and the squared output, averaged over the channels, gives a power per frame.
 * The loudness figures are means of that power, over the loudest window or the whole sound.
 * Normalizing takes a figure measured beforehand, so the caller chooses which kind applies.
 */
#include "soundgen/Loudness.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// A second-order filter in transposed direct form II. z1 and z2 carry its past, so one instance
// serves one channel from first to last sample.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double step(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the broadcast loudness weighting, derived for our sample rate.
Biquad presenceShelf() {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(kPi * f0 / kSampleRate);
    double vh = std::pow(10.0, gainDb / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The numerator 1, -2, 1 sums to zero, so a constant offset in the samples adds nothing once the
// filter has settled.
Biquad rumbleCut() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(kPi * f0 / kSampleRate);
    double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// A full-scale sine has mean square 0.5; quoting levels against it keeps the numbers familiar.
double toDb(double meanSquare) {
    // A mean square of 0.05 gives -10 dB. The floor keeps silence away from the logarithm of zero.
    return meanSquare > 1e-20 ? 10.0 * std::log10(meanSquare / 0.5) : -200.0;
}

} // namespace

// The first channel sets the length, so the others must be at least as long. Dividing by the
// channel count makes two identical channels measure the same as one.
std::vector<double> Loudness::weightedPower(const std::vector<const Buffer*>& channels) {
    size_t n = channels.empty() ? 0 : channels.front()->size();
    std::vector<double> power(n, 0.0);
    for (const Buffer* ch : channels) {
        Biquad shelf = presenceShelf();
        Biquad cut = rumbleCut();
        for (size_t i = 0; i < n; ++i) {
            double y = cut.step(shelf.step((*ch)[i]));
            power[i] += y * y;
        }
    }
    for (double& p : power)
        p /= static_cast<double>(std::max<size_t>(channels.size(), 1));
    return power;
}

double Loudness::shortTermDb(const std::vector<const Buffer*>& channels, double window) {
    std::vector<double> power = weightedPower(channels);
    if (power.empty()) return -200.0;
    // The default 0.1 s is 4410 frames; a shorter sound is averaged over its own length instead.
    size_t w = std::clamp<size_t>(toFrames(window), 1, power.size());
    double sum = 0.0;
    for (size_t i = 0; i < w; ++i)
        sum += power[i];
    double best = sum;
    for (size_t i = w; i < power.size(); ++i) {
        // Slides the window by one frame, adding the newest power and dropping the oldest, so the
        // cost does not grow with the window.
        sum += power[i] - power[i - w];
        best = std::max(best, sum);
    }
    return toDb(best / static_cast<double>(w));
}

double Loudness::integratedDb(const std::vector<const Buffer*>& channels) {
    std::vector<double> power = weightedPower(channels);
    double sum = 0.0;
    for (double p : power)
        sum += p;
    return power.empty() ? -200.0 : toDb(sum / static_cast<double>(power.size()));
}

double Loudness::peak(const std::vector<const Buffer*>& channels) {
    double p = 0.0;
    for (const Buffer* ch : channels)
        for (float v : *ch)
            p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

// From -20 dB to -14 dB the gain is about 2. A peak of 0.5 would then reach 1.0, above the
// ceiling, so the gain falls to 0.89 / 0.5 = 1.78. One gain for the channels keeps their balance.
bool Loudness::normalize(std::vector<Buffer*> channels, double measuredDb, double targetDb) {
    std::vector<const Buffer*> view(channels.begin(), channels.end());
    double p = peak(view);
    double gain = dbToGain(targetDb - measuredDb);
    bool peakLimited = p * gain > kPeakCeiling;
    if (peakLimited) gain = kPeakCeiling / p;
    for (Buffer* ch : channels)
        for (float& v : *ch)
            v = static_cast<float>(v * gain);
    return peakLimited;
}

} // namespace soundgen
