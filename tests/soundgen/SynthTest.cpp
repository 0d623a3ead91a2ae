// The synthesiser on small fixtures: the score notation, errors in sound sources, and the loop
// seam of music whose notes ring over the loop point.
#include "soundgen/ContentLoader.h"
#include "soundgen/MusicRenderer.h"
#include "soundgen/Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace soundgen;

namespace {

// One bad input and a fragment its error must contain, so a case can leave out the changeable rest
// of the message, such as a JSON offset.
struct ErrorCase {
    const char* input;
    const char* message; // a part of the error text
};

// Runs `parse` on every case and checks that it throws an error saying what was wrong.
template <typename Parse> void expectErrors(const std::vector<ErrorCase>& cases, Parse parse) {
    // Only std::runtime_error is caught. An exception of another type leaves the loop, so the test
    // fails and the cases after it are not run.
    for (const ErrorCase& c : cases) {
        try {
            parse(c.input);
            ADD_FAILURE() << c.input << " was accepted";
        } catch (const std::runtime_error& e) {
            // find gives npos when the fragment is absent, and e.what() is then printed to show
            // what the parser said instead.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Keys count semitones with C4 at 60, so F#3 is 48 + 6 = 54 and Bb5 is 72 + 10 = 82. Chord names
// start from the octave of C4. For "*Bbmaj7@-1^1" the keys 70, 74, 77, 81 drop an octave to 58,
// 62, 65, 69, then the lowest goes up 12 to 70 and the result is listed in ascending order.
TEST(SoundScore, NotesAndChords) {
    struct Case {
        const char* text;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"C4", {60}},
        {"F#3", {54}},
        {"Bb5", {82}},
        {"C4+E4+G4", {60, 64, 67}},
        {"*Dm7", {62, 65, 69, 72}},
        {"*Bbmaj7@-1^1", {62, 65, 69, 70}}, // an octave down, lowest note raised
        {"*C7sus4", {60, 65, 67, 70}},
    };
    for (const Case& c : cases) {
        ScoreLine line = Score::parseNotes(c.text, 0.0, 4);
        // A chord is a single note holding several keys, so even "C4+E4+G4" must give one entry.
        // The assertion also guards the index below.
        ASSERT_EQ(line.notes.size(), 1u) << c.text;
        EXPECT_EQ(line.notes[0].keys, c.keys) << c.text;
    }
}

TEST(SoundScore, BarsTimingRestsAndRepeats) {
    // Lengths add up within a bar of 4 beats: C5 starts at 0, the rest at 1.5 and D5 at 2. The
    // copied bar puts the same notes at 4 and 6, and E5 opens the third bar at 8.
    ScoreLine line = Score::parseNotes("C5:1.5 r:1/2 D5:2v0.5 | % | E5:4", 4.0, 4);
    EXPECT_EQ(line.bars, 3);
    EXPECT_DOUBLE_EQ(line.beats, 12.0);
    ASSERT_EQ(line.notes.size(), 5u); // the rest plays nothing; "%" copies the bar's two notes
    EXPECT_DOUBLE_EQ(line.notes[1].start, 2.0);
    EXPECT_DOUBLE_EQ(line.notes[1].velocity, 0.5);
    EXPECT_DOUBLE_EQ(line.notes[3].start, 6.0);
    EXPECT_DOUBLE_EQ(line.notes[4].start, 8.0);

    // Eight steps share 4 beats, so a step lasts half a beat. The 's' at step 4 falls on beat 2,
    // and its copy in the second bar on beat 6, which is hits[3].
    ScoreLine hits = Score::parseHits("k...s... | %", 8, 4.0);
    ASSERT_EQ(hits.hits.size(), 4u);
    EXPECT_EQ(hits.hits[1].symbol, 's');
    EXPECT_DOUBLE_EQ(hits.hits[3].start, 6.0);
}

// Each line breaks one rule of the notation. The first bar of the first case lasts 1 + 1 = 2 beats
// where 4 are asked for, and "%" in the last case stands first, with no bar before it to copy.
TEST(SoundScore, BadLinesNameTheirFault) {
    expectErrors({{"C5:1 D5:1 | E5:4", "bar 1 has 2 beats"},
                  {"C:1 D5:3", "needs its octave"},
                  {"*Cmaj13:4", "unknown chord"},
                  {"C5:x D5:3", "bad number"},
                  {"% | C5:4", "nothing to repeat"}},
                 [](const char* text) { Score::parseNotes(text, 4.0, 4); });
    // Four steps are given where the call asks for eight per bar.
    EXPECT_THROW(Score::parseHits("k..s", 8, 4.0), std::runtime_error);
}

// The expected texts pin down the whole path to the fault: the source name, the effect's index and
// file or the music's file, then the layer, track or section. Where a file name is not available,
// as in the effect without "file", the index alone has to identify it.
TEST(SoundContent, BadSourcesNameTheFileAndPlace) {
    expectErrors(
        {
            {"{\"effects\": [", "fixture.json: JSON error at offset"},
            {"{\"sounds\": []}", "fixture.json: the root needs \"effects\" or \"music\""},
            {R"({"effects": [{"file": "a.mp3", "layers": [{"wave": "sine", "gian": 1}]}]})",
             "fixture.json effect 0 (a.mp3) layer 0: unknown key \"gian\""},
            {R"({"effects": [{"file": "a.mp3", "layers": [{"wave": "sin"}]}]})",
             "fixture.json effect 0 (a.mp3) layer 0.wave: unknown wave \"sin\""},
            {R"({"effects": [{"file": "a.mp3", "layers": [{"voice": "bel"}]}]})",
             "fixture.json effect 0 (a.mp3) layer 0: unknown voice \"bel\""},
            {R"({"effects": [{"file": "a.mp3", "layers": []}]})",
             "fixture.json effect 0 (a.mp3): needs a non-empty \"layers\""},
            {R"({"effects": [{"layers": [{"wave": "sine"}]}]})", "fixture.json effect 0: missing \"file\""},
            {R"({"music": {"file": "m.ogg", "instruments": {"i": {}}, "tracks": [{"name": "t", "instrument": "i"}],
                "sections": {"A": {"bars": 2, "t": "C4:4"}}, "form": ["A"]}})",
             "fixture.json (m.ogg) section A track t: has 1 bars, the section has 2"},
            {R"({"music": {"file": "m.ogg", "instruments": {"i": {}},
                "tracks": [{"name": "t", "kind": "arp", "instrument": "i", "pattern": "0 x"}], "sections": {},
                "form": []}})",
             "fixture.json (m.ogg) track t.pattern: steps are chord-tone numbers"},
            {R"({"music": {"file": "m.ogg", "instruments": {}, "tracks": [], "sections": {}, "form": ["A"]}})",
             "fixture.json (m.ogg).form: unknown section \"A\""},
        },
        [](const char* json) {
            // Each case loads into a new Content, so whatever a failed load leaves behind cannot
            // affect the next one.
            Content content;
            ContentLoader::loadText(content, json, "fixture.json");
        });
}

// Two bars at 120 bpm; the pad's last chord is still ringing (release and room) when the loop ends.
const char* kRingingLoop = R"({"music": {
    "file": "fixture.ogg", "tempo": 120, "level": -20, "reverb": [0.7, 0.4],
    "instruments": {"pad": {"wave": "saw", "unison": [3, 10], "env": [0.05, 0.5, 0.8, 0.9]},
                    "tick": {"wave": "noise", "env": [0.001, 0.05]}},
    "tracks": [{"name": "pad", "instrument": "pad", "legato": 1.0, "send": 0.5},
               {"name": "tick", "kind": "drums", "kit": {"t": "tick"}}],
    "sections": {"A": {"bars": 2, "pad": "*C:4 | *F:2 *G:2", "tick": "....t.......t... | ....t..........."}},
    "form": ["A"]}})";

// Checks the seam in two ways: endless play must settle into identical passes, and the single
// rendered loop must already sound like one of those settled passes at its start.
TEST(SoundLoop, LoopStartHoldsTheTailsThatRingOverTheLoopPoint) {
    Content content;
    ContentLoader::loadText(content, kRingingLoop, "fixture.json");
    const MusicDesign& design = content.music.at(0);
    size_t loop = MusicRenderer::loopFrames(design);
    // At 120 bpm a beat lasts half a second, or 22050 frames, so two bars of four beats make
    // 176400 frames. The index arithmetic below relies on this length.
    ASSERT_EQ(loop, 2u * 4u * 22050u);

    // Played endlessly, whatever follows the loop's end is its start again.
    std::vector<Buffer> passes = MusicRenderer::renderPasses(design, 3);
    // The second pass is compared with the third. The first is left out because nothing played
    // before it, so its opening lacks the tails that the later passes carry over.
    for (const Buffer& ch : passes) {
        double worst = 0.0;
        for (size_t i = 0; i < loop; ++i)
            worst = std::max(worst, static_cast<double>(std::fabs(ch[2 * loop + i] - ch[loop + i])));
        // A small tolerance rather than equality, as the passes are compared as floating-point
        // samples.
        EXPECT_LT(worst, 1e-3);
    }

    // The result must be exactly one loop long: tails belong at its start, and extra frames after
    // the end would delay the repeat.
    RenderedSound sound = MusicRenderer::render(design);
    ASSERT_EQ(sound.frames(), loop);
    // Root mean square level of count samples beginning at from. The count must not be zero, and
    // the window must lie inside the channel.
    auto rms = [](const Buffer& ch, size_t from, size_t count) {
        double sum = 0.0;
        for (size_t i = from; i < from + count; ++i)
            sum += ch[i] * ch[i];
        return std::sqrt(sum / static_cast<double>(count));
    };
    for (const Buffer& ch : sound.channels) {
        // The C chord is only starting its attack at the loop point; what sounds there is the G
        // chord's release carried over from the end.
        EXPECT_GT(rms(ch, 0, 64), 0.7 * rms(ch, loop - 64, 64)) << "the tails are missing at the start";
        // Finds the largest change between adjacent samples in the first and last 256 samples of
        // the loop. This is the yardstick for the seam, since a fixed limit would depend on how
        // loud and bright the music is there.
        double step = 0.0;
        for (size_t i = 0; i + 1 < 256; ++i)
            step = std::max({step, static_cast<double>(std::fabs(ch[i + 1] - ch[i])),
                             static_cast<double>(std::fabs(ch[loop - 1 - i] - ch[loop - 2 - i]))});
        // The jump from the last sample back to the first may exceed that yardstick by half at
        // most; a larger one could be heard as a click.
        EXPECT_LE(std::fabs(ch.front() - ch.back()), step * 1.5);
    }
}

} // namespace
