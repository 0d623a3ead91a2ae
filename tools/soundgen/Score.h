#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

// A note or chord of a score line: start and length in beats, MIDI key numbers (60 = C4).
struct ScoreNote {
    double start = 0.0;
    double length = 1.0;
    std::vector<int> keys;
    double velocity = 1.0;
};

// A drum hit: its kit letter (lower case) at a start in beats.
struct ScoreHit {
    double start = 0.0;
    char symbol = '.';
    double velocity = 1.0;
};

struct ScoreLine {
    std::vector<ScoreNote> notes;
    std::vector<ScoreHit> hits;
    double beats = 0.0;
    int bars = 0;
};

// The text notation of melodies, chords and drum grids. Errors throw std::runtime_error with
// the offending bar or token; callers add where the line came from.
class Score {
public:
    // Tokens "C5:1", "E5+G5:0.5", "*Fmaj7^1:4" (a chord with its root in `octave`, see chord()),
    // "r:1" (rest); duration in beats (default 1, "1/3" allowed), optional velocity "v0.6".
    // "|" ends a bar and "%" repeats the previous bar. With beatsPerBar > 0 every bar must add up.
    static ScoreLine parseNotes(std::string_view text, double beatsPerBar, int octave);
    // One character per step, stepsPerBar steps a bar: "." rests, a letter hits (upper case accents).
    static ScoreLine parseHits(std::string_view text, int stepsPerBar, double beatsPerBar);

    // "C4" = 60, "F#3", "Bb5".
    static int keyNumber(std::string_view name);
    // "Dm7" with its root in `octave`; "@n" shifts that octave by n and "^n" raises the lowest note
    // n times by an octave (inversions), as in "Bbmaj7@-1^1".
    static std::vector<int> chord(std::string_view symbol, int octave);
};

} // namespace soundgen
