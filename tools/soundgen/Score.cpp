/*
 * Parses the text notation for melodies, chords and drums into notes and hits timed in beats. Text
 * is split into bars at '|'; a bar of notes is read token by token into keys, length and velocity,
 * while a drum bar is read one character per step. Bars are timed from their own start and then
 * shifted by the beats before them. Mistakes in the text are thrown as runtime errors that quote
 * the token or bar.
 */
#include "soundgen/Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// Semitones above the root; 14 is the ninth, in the next octave. The transparent comparison lets a
// string_view be looked up without making a string.
const std::map<std::string, std::vector<int>, std::less<>> kChordShapes = {
    {"", {0, 4, 7}},           {"m", {0, 3, 7}},
    {"7", {0, 4, 7, 10}},      {"maj7", {0, 4, 7, 11}},
    {"m7", {0, 3, 7, 10}},     {"6", {0, 4, 7, 9}},
    {"m6", {0, 3, 7, 9}},      {"sus2", {0, 2, 7}},
    {"sus4", {0, 5, 7}},       {"7sus4", {0, 5, 7, 10}},
    {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}},
    {"9", {0, 4, 7, 10, 14}},  {"maj9", {0, 4, 7, 11, 14}},
    {"m9", {0, 3, 7, 10, 14}}, {"dim", {0, 3, 6}},
    {"aug", {0, 4, 8}},
};

std::runtime_error error(const std::string& what) {
    return std::runtime_error(what);
}

// Keeps empty parts, so a leading or doubled separator yields an empty view for the caller to
// handle. The views point into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Accepts a decimal or a fraction: "3/2" gives 1.5. `token` serves the error message.
double number(std::string_view text, const std::string& token) {
    try {
        size_t slash = text.find('/');
        if (slash != std::string_view::npos)
            return std::stod(std::string(text.substr(0, slash))) /
                   std::stod(std::string(text.substr(slash + 1)));
        size_t used = 0;
        double v = std::stod(std::string(text), &used);
        // std::stod stops quietly at the first character it cannot use, so "1x" would otherwise
        // pass as 1.
        if (used != text.size()) throw std::invalid_argument("trailing");
        return v;
    } catch (const std::logic_error&) {
        // Both exceptions of std::stod, for malformed and out-of-range text, derive from
        // logic_error.
        throw error("bad number in \"" + token + "\"");
    }
}

// Returns semitones above C and sets `used` to the characters read. The result is not wrapped: Cb
// is -1 and B# is 12, so Cb4 becomes key 59, the same as B3.
int pitchClass(std::string_view name, size_t& used) {
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw error("bad note \"" + std::string(name) + "\"");
    int pc = kLetters[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        pc += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    return pc;
}

// `head` must not be empty. "*Am7" names a chord placed by `octave`; "C4+E4" lists keys that carry
// their own octave.
std::vector<int> keysOf(std::string_view head, int octave) {
    if (head.front() == '*') return Score::chord(head.substr(1), octave);
    std::vector<int> keys;
    for (std::string_view part : split(head, '+'))
        keys.push_back(Score::keyNumber(part));
    return keys;
}

// One token: its keys (empty for a rest), length and velocity.
ScoreNote parseToken(const std::string& token, int octave) {
    ScoreNote note;
    std::string_view body = token;
    // Velocity is last in a token, so it is cut off first: "C4+E4:1/2v0.8" gives 0.8, then length
    // 0.5, then keys 60 and 64. Parts left out keep the defaults of ScoreNote.
    size_t v = body.rfind('v');
    if (v != std::string_view::npos && v > 0) {
        note.velocity = number(body.substr(v + 1), token);
        body = body.substr(0, v);
    }
    size_t colon = body.find(':');
    std::string_view head = body.substr(0, colon);
    if (colon != std::string_view::npos) note.length = number(body.substr(colon + 1), token);
    if (head.empty()) throw error("empty token \"" + token + "\"");
    if (head != "r") note.keys = keysOf(head, octave);
    if (note.length <= 0.0) throw error("length must be positive in \"" + token + "\"");
    return note;
}

// A beatsPerBar of 0 or less turns the check off. The tolerance absorbs rounding in lengths such
// as 1/3.
void checkBar(double beats, double beatsPerBar, int bar) {
    if (beatsPerBar > 0.0 && std::fabs(beats - beatsPerBar) > 1e-6) {
        std::ostringstream msg;
        msg << "bar " << bar << " has " << beats << " beats, expected " << beatsPerBar;
        throw error(msg.str());
    }
}

} // namespace

// C4 is 0 + 12 * 5 = 60, and C-1 is key 0.
int Score::keyNumber(std::string_view name) {
    size_t used = 0;
    int pc = pitchClass(name, used);
    std::string_view octave = name.substr(used);
    if (octave.empty() ||
        !std::all_of(octave.begin(), octave.end(), [](char c) { return std::isdigit(c) || c == '-'; }))
        throw error("bad note \"" + std::string(name) + "\" (a note needs its octave, as in C4)");
    return pc + 12 * (std::stoi(std::string(octave)) + 1);
}

// "Am7@-1^1" at octave 4 has its root at 9 + 12 * 4 = 57, so the keys are 57, 60, 64, 67, and the
// inversion turns them into 60, 64, 67, 69.
std::vector<int> Score::chord(std::string_view symbol, int octave) {
    size_t used = 0;
    int pitch = pitchClass(symbol, used);
    std::string_view rest = symbol.substr(used);
    // With no modifier both searches give npos, so the quality is the whole rest and the loop is
    // skipped.
    size_t modifiers = std::min(rest.find('@'), rest.find('^'));
    std::string_view quality = rest.substr(0, modifiers);
    int inversion = 0;
    // Modifiers: "@n" moves the chord n octaves from the track's octave, "^n" inverts it n times.
    while (modifiers < rest.size()) {
        char kind = rest[modifiers];
        size_t end = rest.find_first_of("@^", modifiers + 1);
        int value =
            static_cast<int>(number(rest.substr(modifiers + 1, end - modifiers - 1), std::string(symbol)));
        (kind == '@' ? octave : inversion) += value;
        modifiers = end == std::string_view::npos ? rest.size() : end;
    }
    auto shape = kChordShapes.find(quality);
    if (shape == kChordShapes.end()) throw error("unknown chord \"" + std::string(symbol) + "\"");
    int root = pitch + 12 * (octave + 1);
    std::vector<int> keys;
    for (int interval : shape->second)
        keys.push_back(root + interval);
    for (int i = 0; i < inversion; ++i) {
        // Sorted again on each turn, because a raised key need not be the highest: C9 lifts 60 to
        // 72, which is still below 74.
        std::sort(keys.begin(), keys.end());
        keys.front() += 12;
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

ScoreLine Score::parseNotes(std::string_view text, double beatsPerBar, int octave) {
    ScoreLine line;
    std::vector<ScoreNote> previousBar;
    double previousLength = 0.0;
    for (std::string_view barText : split(text, '|')) {
        std::vector<std::string> tokens = words(barText);
        // Blank bars are skipped and not counted, so the text may begin or end with '|'.
        if (tokens.empty()) continue;
        ++line.bars;
        std::vector<ScoreNote> bar;
        double beats = 0.0;
        if (tokens.size() == 1 && tokens[0] == "%") {
            // Counts bars instead of testing previousBar, which is also empty after a bar of
            // rests.
            if (line.bars == 1) throw error("\"%\" in the first bar has nothing to repeat");
            bar = previousBar;
            beats = previousLength;
        } else {
            for (const std::string& token : tokens) {
                ScoreNote note = parseToken(token, octave);
                note.start = beats;
                beats += note.length;
                // A rest moves the time on but leaves no note.
                if (!note.keys.empty()) bar.push_back(note);
            }
        }
        checkBar(beats, beatsPerBar, line.bars);
        // Works on copies, so `bar` keeps starts relative to its own beginning and a later "%" can
        // place them anew. In 4/4, beat 1 of the second bar becomes 5.
        for (ScoreNote note : bar) {
            note.start += line.beats;
            line.notes.push_back(note);
        }
        line.beats += beats;
        previousBar = bar;
        previousLength = beats;
    }
    return line;
}

ScoreLine Score::parseHits(std::string_view text, int stepsPerBar, double beatsPerBar) {
    ScoreLine line;
    std::string previous;
    // 16 steps in 4 beats make a step 0.25 beats long.
    double stepBeats = beatsPerBar / stepsPerBar;
    for (std::string_view barText : split(text, '|')) {
        std::string steps;
        // Spaces may group the steps for reading; they take no time.
        for (char c : barText)
            if (!std::isspace(static_cast<unsigned char>(c))) steps += c;
        if (steps.empty()) continue;
        ++line.bars;
        if (steps == "%") {
            if (previous.empty()) throw error("\"%\" in the first bar has nothing to repeat");
            steps = previous;
        }
        // Comes after "%" is expanded, so the repeat counts as its full steps.
        if (static_cast<int>(steps.size()) != stepsPerBar) {
            std::ostringstream msg;
            msg << "bar " << line.bars << " has " << steps.size() << " steps, expected " << stepsPerBar;
            throw error(msg.str());
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            char c = steps[i];
            if (c == '.') continue;
            if (!std::isalpha(static_cast<unsigned char>(c)))
                throw error(std::string("bad drum step '") + c + "'");
            bool accent = std::isupper(static_cast<unsigned char>(c));
            // Step 6 of the second bar starts at 4 + 6 * 0.25 = 5.5 beats. The letter is stored in
            // lower case; its case survives as the velocity.
            line.hits.push_back({line.beats + static_cast<double>(i) * stepBeats,
                                 static_cast<char>(std::tolower(static_cast<unsigned char>(c))),
                                 accent ? 1.0 : 0.7});
        }
        line.beats += beatsPerBar;
        // Holds the expanded steps, so several "%" bars in a row repeat the same pattern.
        previous = steps;
    }
    return line;
}

} // namespace soundgen
