#pragma once

#include "soundgen/Dsp.h"

#include <vector>

namespace soundgen {

// A small room: parallel damped combs into series allpasses, with the right channel's delays
// slightly longer than the left so the tail is wide.
class Reverb {
public:
    // room 0..1 sets the tail length, damp 0..1 how quickly the highs die.
    Reverb(double room, double damp);

    // Adds the reverberated `input` into left and right (same length as input).
    void process(const Buffer& input, Buffer& left, Buffer& right);

private:
    struct Comb {
        std::vector<float> line;
        size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        size_t index = 0;
    };

    float combStep(Comb& comb, float input) const;
    static float allpassStep(Allpass& allpass, float input);

    std::vector<Comb> _combs[2];
    std::vector<Allpass> _allpasses[2];
    float _feedback;
    float _damp;
};

} // namespace soundgen
