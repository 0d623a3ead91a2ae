/*
 * Turns JSON text into the effect and music designs held by Content, stopping with a runtime_error
 * at the first thing it can't accept. The helpers at the top fetch and check single values, and
 * they carry a "where" string that grows with depth so that a message names the exact place. An
 * effects document goes through voice presets, then effects, then their layers. A music document
 * goes through instruments, tracks, sections and form, in that order, because each stage looks up
 * names the earlier ones stored. Random seeds come from the output file name, so the same sources
 * give the same designs on each run.
 */
#include "soundgen/ContentLoader.h"

#include "soundgen/Dsp.h"
#include "soundgen/Rng.h"
#include "soundgen/Score.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

using Value = rapidjson::Value;

// Marked noreturn because callers go on to use a pointer or iterator right after a failed check,
// with no return of their own.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Needs a JSON object, so checkKeys or an IsObject test has to run first. The pointer leads into
// the parsed document and is good only while that document lives. A key that is present with the
// value null still gives a pointer, not nullptr.
const Value* member(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const Value& required(const Value& object, const char* key, const std::string& where) {
    const Value* v = member(object, key);
    if (!v) fail(where, std::string("missing \"") + key + "\"");
    return *v;
}

double number(const Value& v, const std::string& where) {
    if (!v.IsNumber()) fail(where, "expected a number");
    return v.GetDouble();
}

// The fallback covers a missing key only. A key that is present with the wrong type, null
// included, is an error and doesn't fall back.
double numberOr(const Value& object, const char* key, double fallback, const std::string& where) {
    const Value* v = member(object, key);
    return v ? number(*v, where + "." + key) : fallback;
}

std::string text(const Value& v, const std::string& where) {
    if (!v.IsString()) fail(where, "expected a string");
    return v.GetString();
}

std::string textOr(const Value& object, const char* key, const std::string& fallback,
                   const std::string& where) {
    const Value* v = member(object, key);
    return v ? text(*v, where + "." + key) : fallback;
}

// A number array of `min` to `max` entries.
std::vector<double> numbers(const Value& v, size_t min, size_t max, const std::string& where) {
    // Both bounds are inclusive, and callers read the size afterwards to see which optional
    // trailing numbers were given. They may index up to min - 1 without a further check.
    if (!v.IsArray() || v.Size() < min || v.Size() > max) {
        std::ostringstream msg;
        msg << "expected " << min << " to " << max << " numbers";
        fail(where, msg.str());
    }
    std::vector<double> out;
    for (const Value& item : v.GetArray())
        out.push_back(number(item, where));
    return out;
}

// Makes a misspelt key an error where it would otherwise leave a default in place unnoticed. It
// also proves that the value is an object, which the later member calls on it depend on.
void checkKeys(const Value& object, const std::set<std::string>& allowed, const std::string& where) {
    if (!object.IsObject()) fail(where, "expected an object");
    for (const auto& m : object.GetObject())
        if (!allowed.count(m.name.GetString()))
            fail(where, std::string("unknown key \"") + m.name.GetString() + "\"");
}

// The first set is taken by value, so the insert changes a copy and kVoiceKeys keeps its own
// contents.
std::set<std::string> joined(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The keys accepted in presets and instruments, and the base of kLayerKeys. A key that applyVoice
// starts to read must be added here too, or checkKeys rejects it before it gets there. "about" is
// accepted and then ignored, which leaves room for notes in the JSON.
const std::set<std::string> kVoiceKeys = {"wave",    "env",    "bend", "glide",    "curve",   "vibrato",
                                          "tremolo", "duty",   "fm",   "partials", "density", "pluck",
                                          "unison",  "filter", "gain", "about"};

Wave waveNamed(const std::string& name, const std::string& where) {
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine},     {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"square", Wave::Square}, {"noise", Wave::Noise},       {"dust", Wave::Dust},
        {"fm", Wave::Fm},         {"partials", Wave::Partials}, {"pluck", Wave::Pluck}};
    auto it = kWaves.find(name);
    if (it == kWaves.end()) fail(where, "unknown wave \"" + name + "\"");
    return it->second;
}

// Starts from a fresh FilterDesign, so a layer's "filter" replaces the preset's filter as a whole.
// For example, a layer giving only "q" over a preset with "from" 400 ends up with a cutoff of
// 1000, not 400.
FilterDesign filterOf(const Value& v, const std::string& where) {
    static const std::map<std::string, FilterType> kTypes = {
        {"lp", FilterType::LowPass}, {"hp", FilterType::HighPass}, {"bp", FilterType::BandPass}};
    checkKeys(v, {"type", "from", "to", "q", "time", "relative"}, where);
    FilterDesign f;
    std::string type = textOr(v, "type", "lp", where);
    if (!kTypes.count(type)) fail(where, "unknown filter type \"" + type + "\" (lp, hp or bp)");
    f.type = kTypes.at(type);
    f.from = numberOr(v, "from", 1000.0, where);
    // Falls back to the start cutoff, so {"from": 800} stays at 800 to 800 and "to" is needed only
    // for a sweep.
    f.to = numberOr(v, "to", f.from, where);
    f.q = numberOr(v, "q", f.q, where);
    f.time = numberOr(v, "time", 0.0, where);
    if (const Value* rel = member(v, "relative")) f.relative = rel->IsBool() && rel->GetBool();
    if (f.from <= 0.0 || f.to <= 0.0) fail(where, "cutoffs must be positive");
    return f;
}

// Applies the voice keys present in `object` over `voice`.
void applyVoice(const Value& object, VoiceDesign& voice, const std::string& where) {
    // The two lambdas pair each lookup with its error path. Keys that are absent leave the voice
    // as it was, which is what lets a layer override single settings of a preset.
    auto get = [&](const char* key) { return member(object, key); };
    auto at = [&](const char* key) { return where + "." + key; };
    if (auto v = get("wave")) voice.wave = waveNamed(text(*v, at("wave")), at("wave"));
    if (auto v = get("env")) {
        std::vector<double> e = numbers(*v, 2, 4, at("env"));
        // With two numbers the third field is 0 and the last one is true; three or four numbers
        // make it false. The release is kept from the voice below unless a fourth number is given.
        // So [0.01, 0.2] over a release of 0.3 gives 0.01, 0.2, 0, 0.3, true.
        voice.env = {e[0], e[1], e.size() > 2 ? e[2] : 0.0, e.size() > 3 ? e[3] : voice.env.release,
                     e.size() == 2};
    }
    if (auto v = get("bend")) {
        std::vector<double> b = numbers(*v, 2, 2, at("bend"));
        voice.bendFrom = b[0];
        voice.bendTo = b[1];
    }
    voice.glide = numberOr(object, "glide", voice.glide, where);
    voice.curve = numberOr(object, "curve", voice.curve, where);
    if (auto v = get("vibrato")) {
        std::vector<double> b = numbers(*v, 2, 2, at("vibrato"));
        voice.vibratoRate = b[0];
        voice.vibratoDepth = b[1];
    }
    if (auto v = get("tremolo")) {
        std::vector<double> b = numbers(*v, 2, 2, at("tremolo"));
        voice.tremoloRate = b[0];
        voice.tremoloDepth = b[1];
    }
    voice.duty = numberOr(object, "duty", voice.duty, where);
    if (auto v = get("fm")) {
        std::vector<double> f = numbers(*v, 2, 4, at("fm"));
        voice.fmRatio = f[0];
        voice.fmIndex = f[1];
        // Without a third number the index ends where it began and so stays constant: [2, 5] gives
        // ratio 2, index 5, end index 5 and decay 0.
        voice.fmIndexEnd = f.size() > 2 ? f[2] : f[1];
        voice.fmDecay = f.size() > 3 ? f[3] : 0.0;
    }
    if (auto v = get("partials")) {
        if (!v->IsArray()) fail(at("partials"), "expected an array of [ratio, gain, decay]");
        // The list replaces the one from the preset. Without the clear, a layer's partials would
        // pile up on top of those it inherited.
        voice.partials.clear();
        for (const Value& p : v->GetArray()) {
            std::vector<double> n = numbers(p, 3, 3, at("partials"));
            voice.partials.push_back({n[0], n[1], n[2]});
        }
    }
    voice.density = numberOr(object, "density", voice.density, where);
    if (auto v = get("pluck")) {
        std::vector<double> p = numbers(*v, 2, 2, at("pluck"));
        voice.pluckDecay = p[0];
        voice.pluckBrightness = std::clamp(p[1], 0.01, 1.0);
    }
    if (auto v = get("unison")) {
        std::vector<double> u = numbers(*v, 2, 2, at("unison"));
        // The fraction is cut off before the clamp, so 2.9 gives 2, while 0 or a negative count
        // gives 1 and 40 gives 16.
        voice.unison = std::clamp(static_cast<int>(u[0]), 1, 16);
        voice.detune = u[1];
    }
    if (auto v = get("filter")) voice.filter = filterOf(*v, at("filter"));
    voice.gain = numberOr(object, "gain", voice.gain, where);
}

// Works on a copy, so one preset can serve many layers without their overrides leaking into each
// other.
VoiceDesign voiceOf(const Value& object, const VoiceDesign& base, const std::string& where) {
    VoiceDesign voice = base;
    applyVoice(object, voice, where);
    return voice;
}

// ---- effects ----

const std::set<std::string> kLayerKeys = joined(
    kVoiceKeys, {"voice", "at", "dur", "freq", "note", "notes", "step", "legato", "repeat", "velocity"});

// "repeat": [count, interval, gain factor, pitch spread in semitones, timing jitter in seconds]
std::vector<TimedNote> repeated(const std::vector<TimedNote>& notes, const Value& v, uint32_t seed,
                                const std::string& where) {
    // Count and interval are required, the rest optional. [3, 0.1, 0.5] on one note at 0 with
    // velocity 1 gives starts 0, 0.1, 0.2 and velocities 1, 0.5, 0.25. A count below 1 still plays
    // the notes once.
    std::vector<double> r = numbers(v, 2, 5, where);
    int count = std::max(1, static_cast<int>(r[0]));
    double factor = r.size() > 2 ? r[2] : 1.0, spread = r.size() > 3 ? r[3] : 0.0,
           jitter = r.size() > 4 ? r[4] : 0.0;
    Rng rng(seed);
    std::vector<TimedNote> out;
    for (int k = 0; k < count; ++k) {
        // The first copy gets neither jitter nor pitch change, so it plays exactly as written.
        // Later copies draw jitter first and pitch second, even when an amount is 0, so turning
        // one of them on leaves the draws of the other as they were. Swapping the two lines would
        // change the result for existing seeds.
        double shift = k * r[1] + (k > 0 ? jitter * rng.uniform() : 0.0);
        double bend = k > 0 ? spread * rng.bipolar() : 0.0;
        // Each note is taken by value, so every copy is worked out from the original notes and not
        // from the previous copy. The shift and bend are shared by the whole group, which keeps
        // its rhythm and intervals intact.
        for (TimedNote n : notes) {
            n.start += shift;
            n.velocity *= std::pow(factor, k);
            n.frequency *= std::pow(2.0, bend / 12.0);
            out.push_back(n);
        }
    }
    return out;
}

// Settles the voice first, as preset and then the layer's own voice keys, and the notes second.
// "notes" wins over "freq", and "freq" over "note"; the losing keys are accepted but not read.
// With none of them the layer is a single note at 440 Hz.
EffectLayer layerOf(const Value& object, const std::map<std::string, VoiceDesign>& voices, uint32_t seed,
                    const std::string& where) {
    checkKeys(object, kLayerKeys, where);
    VoiceDesign base;
    if (const Value* preset = member(object, "voice")) {
        std::string name = text(*preset, where + ".voice");
        auto it = voices.find(name);
        if (it == voices.end()) fail(where, "unknown voice \"" + name + "\"");
        base = it->second;
    }
    EffectLayer layer;
    layer.voice = voiceOf(object, base, where);
    double at = numberOr(object, "at", 0.0, where);
    double velocity = numberOr(object, "velocity", 1.0, where);
    if (const Value* notes = member(object, "notes")) {
        double step = numberOr(object, "step", 0.1, where);
        double legato = numberOr(object, "legato", 1.0, where);
        try {
            // Parsed starts and lengths are scaled by "step" into seconds, and a chord becomes one
            // note for each key. With "at" 0.5, step 0.1 and legato 1, a note at 2 of length 1
            // starts at 0.7 and lasts 0.1. Legato changes the length only, so the rhythm holds.
            for (const ScoreNote& n : Score::parseNotes(text(*notes, where + ".notes"), 0.0, 4).notes)
                for (int key : n.keys)
                    layer.notes.push_back({at + n.start * step, n.length * step * legato,
                                           midiToFrequency(key), n.velocity * velocity});
        } catch (const std::runtime_error& e) {
            // Errors from the score parser don't know which layer they belong to, so they are
            // caught and thrown again with the place in front.
            fail(where + ".notes", e.what());
        }
    } else {
        TimedNote note{at, numberOr(object, "dur", 0.1, where), 440.0, velocity};
        if (const Value* freq = member(object, "freq")) {
            std::vector<double> f = freq->IsArray() ? numbers(*freq, 2, 2, where + ".freq")
                                                    : std::vector<double>{number(*freq, where + ".freq")};
            // Front and back are the same entry for a single number, so one test covers both
            // forms. The ratio and logarithm below need positive values.
            if (f.front() <= 0.0 || f.back() <= 0.0) fail(where + ".freq", "frequencies must be positive");
            note.frequency = f.front();
            if (f.size() == 2) {
                layer.voice.bendFrom = 0.0;
                // A pair is a slide in semitones from the first frequency: [440, 880] gives 12 and
                // [440, 220] gives -12. This runs after the voice is settled, so it overrides any
                // "bend" from the preset or the layer.
                layer.voice.bendTo = 12.0 * std::log2(f[1] / f[0]);
            }
        } else if (const Value* name = member(object, "note")) {
            try {
                note.frequency = midiToFrequency(Score::keyNumber(text(*name, where + ".note")));
            } catch (const std::runtime_error& e) {
                fail(where + ".note", e.what());
            }
        }
        layer.notes.push_back(note);
    }
    // Comes after the note list is complete, so a whole phrase is repeated as a group and not note
    // by note.
    if (const Value* r = member(object, "repeat"))
        layer.notes = repeated(layer.notes, *r, seed, where + ".repeat");
    return layer;
}

EffectDesign effectOf(const Value& object, const std::map<std::string, VoiceDesign>& voices,
                      const std::string& where) {
    checkKeys(object, {"file", "length", "level", "reverb", "echo", "layers", "about"}, where);
    EffectDesign design;
    design.file = text(required(object, "file", where), where + ".file");
    // From here on errors carry the file name as well as the index, which is easier to find in a
    // long list.
    std::string at = where + " (" + design.file + ")";
    design.length = numberOr(object, "length", design.length, at);
    // Zero is refused and exactly 10 is accepted.
    if (design.length <= 0.0 || design.length > 10.0) fail(at, "length must be in 0..10 seconds");
    design.level = numberOr(object, "level", 0.0, at);
    if (const Value* r = member(object, "reverb")) {
        std::vector<double> v = numbers(*r, 1, 3, at + ".reverb");
        design.reverbMix = v[0];
        // Only the mix is required; room and damping keep the design's defaults when they are left
        // out.
        if (v.size() > 1) design.reverbRoom = v[1];
        if (v.size() > 2) design.reverbDamp = v[2];
    }
    if (const Value* e = member(object, "echo")) {
        std::vector<double> v = numbers(*e, 3, 3, at + ".echo");
        design.echoDelay = v[0];
        // Held below 1, since at a feedback of 1 or more the repeats would no longer die away.
        design.echoFeedback = std::clamp(v[1], 0.0, 0.95);
        design.echoMix = v[2];
    }
    const Value* layers = member(object, "layers");
    if (!layers || !layers->IsArray() || layers->Empty()) fail(at, "needs a non-empty \"layers\" array");
    // Each layer mixes its index into the file's seed, so two layers with the same "repeat" draw
    // different values. Renaming the file or reordering its layers therefore changes their random
    // variations.
    uint32_t seed = hashString(design.file);
    for (rapidjson::SizeType i = 0; i < layers->Size(); ++i)
        design.layers.push_back(
            layerOf((*layers)[i], voices, mixSeed(seed, 7000 + i), at + " layer " + std::to_string(i)));
    return design;
}

void loadEffects(Content& content, const Value& root, const std::string& source) {
    checkKeys(root, {"effects", "voices", "target", "mp3Quality", "about"}, source);
    // The fallback is the value already in content, so a file that leaves out "target" or
    // "mp3Quality" keeps what an earlier file set. If several files give one, the last one loaded
    // wins.
    content.effectTarget = numberOr(root, "target", content.effectTarget, source);
    content.mp3Quality = static_cast<int>(numberOr(root, "mp3Quality", content.mp3Quality, source));
    // Presets belong to this one document and can't be used from another. They are all read before
    // the effects, so their place in the JSON doesn't matter, and each starts from a default voice
    // because "voice" is not among the keys allowed here.
    std::map<std::string, VoiceDesign> voices;
    if (const Value* v = member(root, "voices")) {
        if (!v->IsObject()) fail(source + ".voices", "expected an object");
        for (const auto& m : v->GetObject()) {
            std::string where = source + " voice " + m.name.GetString();
            checkKeys(m.value, kVoiceKeys, where);
            voices[m.name.GetString()] = voiceOf(m.value, VoiceDesign{}, where);
        }
    }
    const Value* effects = member(root, "effects");
    // The pointer is not tested because loadText calls this function only after finding "effects".
    if (!effects->IsArray()) fail(source + ".effects", "expected an array");
    for (rapidjson::SizeType i = 0; i < effects->Size(); ++i)
        content.effects.push_back(effectOf((*effects)[i], voices, source + " effect " + std::to_string(i)));
}

// ---- music ----

enum class TrackKind { Notes, Arp, Drums };

// What the reader needs to turn a track's text into events, kept apart from the MusicTrack that
// goes into the design. The entry at an index describes the design's track at that same index.
struct TrackSource {
    TrackKind kind = TrackKind::Notes;
    // Index into the design's instruments; drum tracks take theirs from the kit instead.
    size_t instrument = 0;
    std::map<char, std::pair<size_t, int>> kit; // letter -> instrument, key
    int octave = 4;
    // Share of a note's length that sounds: 0.9 leaves a small gap before the next note.
    double legato = 0.9;
    std::vector<int> pattern; // arp chord-tone indexes, -1 rests
    // Beats between arpeggio steps, so 0.5 gives two steps to a beat.
    double rate = 0.5;
    bool followChords = false;
    // Largest share of velocity that expandForm may scale by its random draw; 0 leaves velocities
    // as written.
    double humanize = 0.0;
    // Semitones added to the key of each event, drum hits included.
    int transpose = 0;
};

struct Section {
    // Zero stands for "not given", by the section or its bases, and is refused.
    int bars = 0;
    // Score text by track name, plus the shared "chords" line.
    std::map<std::string, std::string> lines;
};

// Reads one piece of music and is meant for one read() call, because that call moves the finished
// design out. It keeps a reference to the JSON value, so the document has to outlive it.
class MusicReader {
public:
    MusicReader(const Value& object, const std::string& where) : _object(object), _where(where) {}

    MusicDesign read() {
        checkKeys(_object,
                  {"file", "tempo", "beatsPerBar", "quality", "level", "reverb", "instruments", "tracks",
                   "sections", "form", "about"},
                  _where);
        _design.file = text(need("file"), _where + ".file");
        _where += " (" + _design.file + ")";
        _design.tempo = numberOr(_object, "tempo", _design.tempo, _where);
        _design.beatsPerBar = static_cast<int>(numberOr(_object, "beatsPerBar", _design.beatsPerBar, _where));
        if (_design.tempo < 20.0 || _design.tempo > 300.0 || _design.beatsPerBar < 1)
            fail(_where, "bad tempo or bar size");
        _design.quality = numberOr(_object, "quality", _design.quality, _where);
        _design.level = numberOr(_object, "level", _design.level, _where);
        if (const Value* r = member(_object, "reverb")) {
            std::vector<double> v = numbers(*r, 2, 2, _where + ".reverb");
            _design.reverbRoom = v[0];
            _design.reverbDamp = v[1];
        }
        // The order of these four calls matters. Tracks turn instrument names into indexes,
        // sections accept only the names of known tracks as line keys, and the form looks up
        // resolved sections.
        readInstruments();
        readTracks();
        readSections();
        expandForm();
        return std::move(_design);
    }

private:
    const Value& need(const char* key) { return required(_object, key, _where); }

    size_t instrumentNamed(const std::string& name, const std::string& where) {
        auto it = _instruments.find(name);
        if (it == _instruments.end()) fail(where, "unknown instrument \"" + name + "\"");
        return it->second;
    }

    void readInstruments() {
        const Value& all = need("instruments");
        if (!all.IsObject()) fail(_where + ".instruments", "expected an object");
        for (const auto& m : all.GetObject()) {
            std::string where = _where + " instrument " + m.name.GetString();
            checkKeys(m.value, kVoiceKeys, where);
            // Taken before the push, so the stored number is the position the new instrument is
            // about to get.
            _instruments[m.name.GetString()] = _design.instruments.size();
            _design.instruments.push_back(voiceOf(m.value, VoiceDesign{}, where));
        }
    }

    void readTracks() {
        const Value& all = need("tracks");
        if (!all.IsArray()) fail(_where + ".tracks", "expected an array");
        for (const Value& t : all.GetArray()) {
            std::string where = _where + " track " + std::to_string(_design.tracks.size());
            checkKeys(t,
                      {"name", "kind", "instrument", "kit", "gain", "pan", "send", "octave", "legato",
                       "pattern", "rate", "follow", "humanize", "transpose", "about"},
                      where);
            MusicTrack track;
            track.name = text(required(t, "name", where), where + ".name");
            where = _where + " track " + track.name;
            track.gain = numberOr(t, "gain", track.gain, where);
            track.pan = std::clamp(numberOr(t, "pan", track.pan, where), -1.0, 1.0);
            track.send = numberOr(t, "send", track.send, where);
            _design.tracks.push_back(track);
            // Pushed together with the track above so that the two lists stay in step; later code
            // uses one index for both.
            _sources.push_back(sourceOf(t, where));
        }
    }

    TrackSource sourceOf(const Value& t, const std::string& where) {
        static const std::map<std::string, TrackKind> kKinds = {
            {"notes", TrackKind::Notes}, {"arp", TrackKind::Arp}, {"drums", TrackKind::Drums}};
        TrackSource s;
        std::string kind = textOr(t, "kind", "notes", where);
        if (!kKinds.count(kind)) fail(where, "unknown kind \"" + kind + "\" (notes, arp or drums)");
        s.kind = kKinds.at(kind);
        s.octave = static_cast<int>(numberOr(t, "octave", s.octave, where));
        s.legato = numberOr(t, "legato", s.legato, where);
        s.rate = numberOr(t, "rate", s.rate, where);
        s.humanize = numberOr(t, "humanize", 0.0, where);
        s.transpose = static_cast<int>(numberOr(t, "transpose", 0.0, where));
        // An arpeggio has no use without chords, so it follows them whether or not "follow" says
        // so.
        s.followChords = textOr(t, "follow", "", where) == "chords" || s.kind == TrackKind::Arp;
        if (s.kind == TrackKind::Drums) {
            const Value* kit = member(t, "kit");
            if (!kit || !kit->IsObject())
                fail(where, "a drum track needs a \"kit\" of letter: \"instrument:NOTE\"");
            for (const auto& m : kit->GetObject()) {
                std::string letter = m.name.GetString(), entry = text(m.value, where + ".kit");
                size_t colon = entry.find(':');
                // The note is optional: "kick:C2" plays instrument "kick" at C2, while plain
                // "kick" plays it at key 60. Without a colon the substr below takes the whole
                // entry as the name.
                int key = 60;
                try {
                    if (colon != std::string::npos) key = Score::keyNumber(entry.substr(colon + 1));
                } catch (const std::runtime_error& e) {
                    fail(where + ".kit", e.what());
                }
                if (letter.size() != 1 || !std::islower(static_cast<unsigned char>(letter[0])))
                    fail(where + ".kit", "kit keys are single lower-case letters");
                s.kit[letter[0]] = {instrumentNamed(entry.substr(0, colon), where), key};
            }
        } else {
            s.instrument =
                instrumentNamed(text(required(t, "instrument", where), where + ".instrument"), where);
        }
        if (s.kind == TrackKind::Arp) {
            std::istringstream in(textOr(t, "pattern", "0 1 2", where));
            for (std::string step; in >> step;) {
                bool index = std::all_of(step.begin(), step.end(), [](char c) { return std::isdigit(c); });
                if (step != "." && !index) fail(where + ".pattern", "steps are chord-tone numbers or \".\"");
                // "0 1 . 2" becomes 0, 1, -1, 2. The rest keeps its place in the list so that it
                // still takes up one step.
                s.pattern.push_back(index ? std::stoi(step) : -1);
            }
            // Both are needed by addTrackEvents, which takes a remainder by the pattern size and
            // divides by the rate.
            if (s.pattern.empty() || s.rate <= 0.0) fail(where, "an arp needs a pattern and a positive rate");
        }
        return s;
    }

    void readSections() {
        const Value& all = need("sections");
        if (!all.IsObject()) fail(_where + ".sections", "expected an object");
        // Resolves each section, even those the form doesn't use, so mistakes in a spare section
        // are reported too.
        for (const auto& m : all.GetObject())
            resolveSection(all, m.name.GetString(), 0);
    }

    // Resolves a section on top of its "base" and stores the result, so a base shared by several
    // sections is read once. The returned reference stays valid as more sections are added,
    // because inserting into a std::map doesn't move its entries.
    const Section& resolveSection(const Value& all, const std::string& name, int depth) {
        if (auto it = _sections.find(name); it != _sections.end()) return it->second;
        std::string where = _where + " section " + name;
        const Value* object = member(all, name.c_str());
        if (!object) fail(_where, "unknown section \"" + name + "\"");
        // A section is stored only when finished, so a loop never finds itself in the map and goes
        // deeper until this stops it. Honest chains are limited as well: a base at depth 8 passes,
        // one at depth 9 fails.
        if (depth > 8) fail(where, "\"base\" sections loop");
        std::set<std::string> allowed = {"bars", "base", "chords", "about"};
        for (const MusicTrack& t : _design.tracks)
            allowed.insert(t.name);
        checkKeys(*object, allowed, where);
        Section section;
        // Copies the base, after which the section's own entries overwrite it. Over a 4-bar base
        // with "lead" and "bass", a section giving only "lead" keeps the old bass and the 4 bars.
        // If it changes "bars", inherited lines that are played must still match the new count.
        if (const Value* base = member(*object, "base"))
            section = resolveSection(all, text(*base, where + ".base"), depth + 1);
        section.bars = static_cast<int>(numberOr(*object, "bars", section.bars, where));
        if (section.bars < 1) fail(where, "needs \"bars\"");
        for (const auto& m : object->GetObject()) {
            std::string key = m.name.GetString();
            if (key != "bars" && key != "base" && key != "about")
                section.lines[key] = text(m.value, where + "." + key);
        }
        return _sections[name] = section;
    }

    // Lays the sections end to end in form order, then gives the events their seeds and velocity
    // variation. Events end up grouped by section and track, not sorted by start time.
    void expandForm() {
        const Value& form = need("form");
        if (!form.IsArray() || form.Empty()) fail(_where + ".form", "expected a list of section names");
        double bpb = _design.beatsPerBar;
        for (const Value& name : form.GetArray()) {
            std::string sectionName = text(name, _where + ".form");
            auto it = _sections.find(sectionName);
            if (it == _sections.end()) fail(_where + ".form", "unknown section \"" + sectionName + "\"");
            for (size_t t = 0; t < _design.tracks.size(); ++t) {
                std::string where = _where + " section " + sectionName + " track " + _design.tracks[t].name;
                try {
                    addTrackEvents(it->second, t, _design.bars * bpb);
                } catch (const std::runtime_error& e) {
                    fail(where, e.what());
                }
            }
            // Added only after all tracks of the section are placed, since they share one start.
            // With 4 beats to the bar, a section that follows 2 bars starts at beat 8.
            _design.bars += it->second.bars;
        }
        uint32_t seed = hashString(_design.file);
        for (size_t i = 0; i < _design.events.size(); ++i) {
            MusicEvent& e = _design.events[i];
            // The seed depends on the position in the event list, so adding a note changes the
            // seeds of those after it. It is stored in the event and also drives the velocity
            // draw: humanize 0.2 with a draw of 0.5 turns velocity 1 into 0.9.
            e.seed = mixSeed(seed, static_cast<uint32_t>(i));
            Rng rng(e.seed);
            e.velocity *= 1.0 - _sources[e.track].humanize * rng.uniform();
        }
    }

    // A track's own line wins over the chords. A null result means that the track rests for the
    // whole section.
    const std::string* lineFor(const Section& section, size_t track) const {
        auto own = section.lines.find(_design.tracks[track].name);
        if (own != section.lines.end()) return &own->second;
        auto chords = section.lines.find("chords");
        return (_sources[track].followChords && chords != section.lines.end()) ? &chords->second : nullptr;
    }

    void addTrackEvents(const Section& section, size_t track, double offset) {
        const std::string* line = lineFor(section, track);
        if (!line) return;
        const TrackSource& s = _sources[track];
        double bpb = _design.beatsPerBar;
        // The drum grid has four slots to a beat, so 16 are passed for a bar of 4 beats.
        ScoreLine score = s.kind == TrackKind::Drums ? Score::parseHits(*line, _design.beatsPerBar * 4, bpb)
                                                     : Score::parseNotes(*line, bpb, s.octave);
        // The next section's start is counted from section.bars, so a line of another length would
        // run into it or leave a hole.
        if (score.bars != section.bars) {
            std::ostringstream msg;
            msg << "has " << score.bars << " bars, the section has " << section.bars;
            throw std::runtime_error(msg.str());
        }
        auto add = [&](double start, double gate, int key, double velocity, size_t instrument) {
            _design.events.push_back({offset + start, gate, static_cast<double>(key + s.transpose), velocity,
                                      instrument, track, 1});
        };
        for (const ScoreHit& hit : score.hits) {
            auto drum = s.kit.find(hit.symbol);
            if (drum == s.kit.end())
                throw std::runtime_error(std::string("no kit entry for '") + hit.symbol + "'");
            // Hits carry no length of their own, so each gets a quarter of a beat scaled by
            // legato: 0.225 with the default 0.9.
            add(hit.start, 0.25 * s.legato, drum->second.second, hit.velocity, drum->second.first);
        }
        for (const ScoreNote& note : score.notes) {
            if (s.kind == TrackKind::Notes) {
                for (int key : note.keys)
                    add(note.start, note.length * s.legato, key, note.velocity, s.instrument);
                continue;
            }
            // Arpeggio: walk the chord's tones by the pattern, restarting it on every chord.
            int count = static_cast<int>(note.keys.size());
            // The small addition makes up for rounding: 0.3 / 0.1 comes out just under 3 and would
            // lose its last step. A remainder shorter than one step stays silent, so length 1.25
            // at rate 0.5 gives 2 steps.
            int steps = static_cast<int>(std::floor(note.length / s.rate + 1e-6));
            for (int j = 0; j < steps; ++j) {
                int p = s.pattern[static_cast<size_t>(j) % s.pattern.size()];
                if (p < 0) continue;
                // Numbers past the end of the chord go on in the next octave. With keys 60, 64, 67
                // and p = 4, the index is 1 and the octave 1, which gives 64 + 12 = 76.
                int key = note.keys[static_cast<size_t>(p % count)] + 12 * (p / count);
                add(note.start + j * s.rate, s.rate * s.legato, key, note.velocity, s.instrument);
            }
        }
    }

    const Value& _object;
    std::string _where;
    MusicDesign _design;
    std::map<std::string, size_t> _instruments;
    std::vector<TrackSource> _sources;
    std::map<std::string, Section> _sections;
};

} // namespace

// Adds to what is already in the target, so it can be called for one document after another.
// Effects are appended one at a time, so those read before an error stay in the target. If both
// root keys are present, "effects" is used.
void ContentLoader::loadText(Content& into, const std::string& json, const std::string& source) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError()) {
        std::ostringstream msg;
        msg << "JSON error at offset " << doc.GetErrorOffset() << ": "
            << rapidjson::GetParseError_En(doc.GetParseError());
        fail(source, msg.str());
    }
    if (!doc.IsObject()) fail(source, "expected an object");
    if (member(doc, "effects"))
        loadEffects(into, doc, source);
    else if (const Value* music = member(doc, "music"))
        into.music.push_back(MusicReader(*music, source).read());
    else
        fail(source, "the root needs \"effects\" or \"music\"");
}

Content ContentLoader::loadDirectory(const std::string& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A folder that can't be opened makes the loop above run zero times and sets the code, so the
    // test comes after it.
    if (ec) fail(directory, "cannot list: " + ec.message());
    // Directory order is unspecified. Sorting fixes the order of the designs and decides which
    // file has the last word on the shared settings.
    std::sort(files.begin(), files.end());
    Content content;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Catches files that didn't open. An empty file gets past this and is then refused by the
        // JSON parser.
        if (!in) fail(path.string(), "cannot read");
        loadText(content, text.str(), path.string());
    }
    // One set serves effects and music alike, so the two can't claim the same output file either.
    // The check runs after all files are loaded, which lets it find clashes between documents;
    // loadText alone doesn't make it.
    std::set<std::string> names;
    auto unique = [&](const std::string& file) {
        if (!names.insert(file).second) fail(directory, "\"" + file + "\" is defined twice");
    };
    for (const EffectDesign& e : content.effects)
        unique(e.file);
    for (const MusicDesign& m : content.music)
        unique(m.file);
    return content;
}

} // namespace soundgen
