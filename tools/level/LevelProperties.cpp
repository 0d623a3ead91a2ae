/*
 * Translates the level-wide values between a LevelInfo and the text properties of a Tiled map. One
 * direction formats each value as a short phrase; the other looks the phrases up by name, parses
 * them and streams them into a JSON writer. PropertyReader does the second in one pass and records
 * which names it has consumed, so that whatever is left over can be reported as a mistake.
 * Problems are collected and parsing goes on, so a designer sees them together.
 */
#include "LevelProperties.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "level/LevelInfo.h"

namespace {

constexpr const char* kMoves = "moves";
constexpr const char* kColours = "colours";
constexpr const char* kStars[LevelInfo::kStarCount] = {"1 star", "2 stars", "3 stars"};
constexpr const char* kGoal = "goal ";
constexpr const char* kTutorial = "tutorial ";
// Tutorial modes by name; other modes are written as their number.
constexpr const char* kModes[] = {"message", "move"};
constexpr int kDefaultPlacement = 1;
constexpr int kBottomPlacement = 2;
constexpr const char* kAtBottom = "at bottom";

TiledProperty intProperty(const std::string& name, int value) {
    return {name, true, value, {}};
}
TiledProperty textProperty(const std::string& name, const std::string& value) {
    return {name, false, 0, value};
}

// The tutorial text as a designer edits it: line breaks are real ones.
std::string editableText(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        // Steps over the \r of a \r\n pair, so the pair gives one line break; a lone \r becomes \n
        // below. "a\r\nb\rc" comes out as three lines.
        if (p[0] == '\r' && p[1] == '\n') ++p;
        out += *p == '\r' ? '\n' : *p;
    }
    return out;
}

// Builds the form that writeStep() parses: mode 1 with cells (4,4) and (5,4) at the bottom gives
// "move 4,4 5,4 at bottom", then the text on the following lines. The default placement is left
// out, because the parser assumes it.
std::string tutorialText(const TutorialInfo& step) {
    std::ostringstream head;
    head << (step.mode == 0 || step.mode == 1 ? kModes[step.mode] : std::to_string(step.mode));
    for (const pro::IntVec2& pos : step.positions)
        head << ' ' << pos.row << ',' << pos.col;
    if (step.textPlacement == kBottomPlacement)
        head << ' ' << kAtBottom;
    else if (step.textPlacement != kDefaultPlacement)
        head << " at " << step.textPlacement;
    std::string out = head.str();
    if (step.text) out += "\n" + editableText(step.text);
    return out;
}

// Accepts text only when the number reaches its very end: "12" passes, while "12x" and "12 " fail.
// Reading into a long long lets values outside the int range be detected instead of cut off. On
// failure out keeps its old value.
bool parseInt(const std::string& text, int& out) {
    std::istringstream in(text);
    long long value = 0;
    if (!(in >> value) || !in.eof() || value < INT32_MIN || value > INT32_MAX) return false;
    out = int(value);
    return true;
}

// "12 wooden box" -> 12, "wooden box".
bool splitCount(const std::string& text, int& count, std::string& name) {
    // Splits at the first space only, so names of several words stay whole.
    const auto space = text.find(' ');
    if (space == std::string::npos || !parseInt(text.substr(0, space), count)) return false;
    name = text.substr(space + 1);
    return true;
}

template <typename Id, int N> bool idByName(const std::string& name, const char* (*nameOf)(Id), Id& out) {
    // Starts at 1, so the id 0 that stands for "none" cannot be chosen by name. N is exclusive,
    // which is why the colour lookup passes kCandyColorCount + 1 to include the last colour.
    for (int i = 1; i < N; ++i) {
        if (name == nameOf(Id(i))) {
            out = Id(i);
            return true;
        }
    }
    return false;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

class PropertyReader {
public:
    PropertyReader(const std::vector<TiledProperty>& properties, std::vector<std::string>& errors)
        : errors_(errors) {
        // Keeps pointers into the caller's vector, which must outlive the reader. If a name occurs
        // twice, the last property wins.
        for (const TiledProperty& p : properties)
            byName_[p.name] = &p;
    }

    // Emits the members and gathers the errors on the way. The check for unknown names has to come
    // last, because the writers before it are what mark names as used.
    std::string json() {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
        out.StartObject();
        out.Key("movecount");
        out.Int(number(kMoves));
        writeTargets(out);
        out.Key("scores");
        out.StartArray();
        for (const char* star : kStars)
            out.Int(number(star));
        out.EndArray();
        writeColors(out);
        writeTutorials(out);
        out.EndObject();
        for (const auto& [name, property] : byName_)
            if (!used_.count(name)) fail("unknown map property \"" + name + "\"");
        // The object's braces go: the caller adds "boards" beside these members.
        const std::string text = buffer.GetString();
        // Drops the first and last character: {"movecount":20} becomes "movecount":20.
        return text.substr(1, text.size() - 2);
    }

private:
    const TiledProperty* find(const std::string& name) {
        auto it = byName_.find(name);
        if (it == byName_.end()) return nullptr;
        // Marked as soon as it is looked up, even if its value turns out to be bad, so one
        // property is not reported a second time as unknown.
        used_.insert({name, true});
        return it->second;
    }

    // Takes an int property or a string that parses as one. After an error it returns 0, which
    // keeps the JSON well formed while the remaining properties are checked.
    int number(const char* name) {
        const TiledProperty* p = find(name);
        int value = 0;
        if (!p)
            fail(std::string("map property \"") + name + "\" is missing");
        else if (p->isInt)
            value = p->number;
        else if (!parseInt(p->text, value))
            fail(std::string("map property \"") + name + "\" is not a number");
        return value;
    }

    // Returns null both for a missing property and for one of the wrong type, but only the wrong
    // type is an error here. Whether a property may be absent is left to the caller.
    const std::string* text(const std::string& name) {
        const TiledProperty* p = find(name);
        if (p && p->isInt) fail("map property \"" + name + "\" must be a string");
        return p && !p->isInt ? &p->text : nullptr;
    }

    void writeTargets(rapidjson::Writer<rapidjson::StringBuffer>& out) {
        out.Key("targets");
        out.StartArray();
        int written = 0;
        for (int k = 1; k <= LevelInfo::kMaxTargets; ++k) {
            const std::string name = kGoal + std::to_string(k);
            const std::string* value = text(name);
            // Gaps are allowed: with just "goal 1" and "goal 3" set, the two goals are written
            // next to each other.
            if (!value) continue;
            int count = 0;
            std::string goal;
            TargetId id = TargetId::None;
            if (!splitCount(*value, count, goal) ||
                !idByName<TargetId, kTargetIdCount>(goal, getTargetName, id)) {
                fail("map property \"" + name + "\" is \"" + *value +
                     "\", not a count and a goal (\"12 red\")");
                continue;
            }
            out.StartObject();
            out.Key("target");
            out.Int(int(id));
            out.Key("count");
            out.Int(count);
            out.EndObject();
            ++written;
        }
        // Fills the array up to kMaxTargets with empty entries, so its length does not depend on
        // how many goals were given.
        for (; written < LevelInfo::kMaxTargets; ++written) {
            out.StartObject();
            out.Key("target");
            out.Int(0);
            out.Key("count");
            out.Int(0);
            out.EndObject();
        }
        out.EndArray();
        // Catches names such as "goal 9" that the numbered loop never asked for. insert() succeeds
        // only for a name not yet used, and marking it here keeps json() from reporting it again
        // as unknown.
        for (const auto& [name, property] : byName_)
            if (name.rfind(kGoal, 0) == 0 && used_.insert({name, true}).second)
                fail("map property \"" + name + "\": the goal bar shows at most " +
                     std::to_string(LevelInfo::kMaxTargets) + " goals (\"goal 1\" to \"goal 4\")");
    }

    void writeColors(rapidjson::Writer<rapidjson::StringBuffer>& out) {
        out.Key("colors");
        out.StartArray();
        if (const std::string* value = text(kColours)) {
            std::istringstream in(*value);
            // An empty string gives no pairs and so an empty array, which matches what fromLevel()
            // writes for a level without colours. Blanks around the commas vanish in splitWords().
            for (std::string pair; std::getline(in, pair, ',');) {
                const std::vector<std::string> words = splitWords(pair);
                CandyColor color = CandyColor::None;
                int weight = 0;
                if (words.size() != 2 ||
                    !idByName<CandyColor, kCandyColorCount + 1>(words[0], getColorName, color) ||
                    !parseInt(words[1], weight)) {
                    fail("map property \"colours\": \"" + pair +
                         "\" is not a colour and a weight (\"red 2\")");
                    continue;
                }
                // The array is flat, with each colour id followed by its weight.
                out.Int(int(color));
                out.Int(weight);
            }
        }
        out.EndArray();
    }

    void writeTutorials(rapidjson::Writer<rapidjson::StringBuffer>& out) {
        out.Key("tutorials");
        out.StartArray();
        // Has no upper limit: the first number without a usable string property ends the steps.
        for (int n = 1;; ++n) {
            const std::string name = kTutorial + std::to_string(n);
            const std::string* value = text(name);
            if (!value) break;
            writeStep(out, name, *value);
        }
        // With "tutorial 1" and "tutorial 3" the loop above stops at 2, so step 3 is still unused
        // and is reported here instead of being dropped silently.
        for (const auto& [name, property] : byName_)
            if (name.rfind(kTutorial, 0) == 0 && used_.insert({name, true}).second)
                fail("map property \"" + name + "\": tutorial steps are numbered 1, 2, 3, ... without gaps");
        out.EndArray();
    }

    // Parses one step completely before writing any of it, so a bad step leaves no half-open
    // object in the output.
    void writeStep(rapidjson::Writer<rapidjson::StringBuffer>& out, const std::string& name,
                   const std::string& value) {
        // Without a line break this is npos, and the substr() calls then take the whole value as
        // the first line.
        const auto lineEnd = value.find('\n');
        std::vector<std::string> words = splitWords(value.substr(0, lineEnd));
        int mode = 0, placement = kDefaultPlacement;
        std::vector<int> cells;
        // The test for empty words keeps words[0] from being read when the first line is blank.
        const auto modeIt =
            words.empty() ? std::end(kModes) : std::find(std::begin(kModes), std::end(kModes), words[0]);
        // A mode is a known name or a plain number, which lets modes without a name survive a
        // round trip. For a name, the next line takes its index in kModes.
        bool ok = !words.empty() && (modeIt != std::end(kModes) || parseInt(words[0], mode));
        if (modeIt != std::end(kModes)) mode = int(modeIt - std::begin(kModes));
        for (size_t w = 1; ok && w < words.size(); ++w) {
            int row = 0, col = 0;
            char comma = 0;
            std::istringstream cell(words[w]);
            // "at" and its value must be the last two words, so cells after the placement are
            // refused. A lone "at" falls through to the cell parser and fails there.
            if (words[w] == "at" && w + 1 < words.size()) {
                ok = words[w + 1] == "bottom" ? (placement = kBottomPlacement, true)
                                              : parseInt(words[w + 1], placement);
                ok = ok && w + 2 == words.size();
                break;
            }
            // The peek() check refuses trailing characters: "4,5" is a cell, "4,5x" is not.
            ok = bool(cell >> row >> comma >> col) && comma == ',' && cell.peek() == EOF;
            cells.insert(cells.end(), {row, col});
        }
        if (!ok) {
            fail("map property \"" + name + "\": the first line \"" + value.substr(0, lineEnd) +
                 "\" is not \"move|message ROW,COL ... [at bottom]\"");
            return;
        }
        out.StartObject();
        out.Key("num");
        out.StartArray();
        // Mode and placement come first, then row and column pairs: "move 4,4 5,4 at bottom" gives
        // [1,2,4,4,5,4].
        out.Int(mode);
        out.Int(placement);
        for (int v : cells)
            out.Int(v);
        out.EndArray();
        if (lineEnd != std::string::npos) {
            std::string fileText;
            // Each line break becomes the two characters backslash and n. The JSON writer escapes
            // that backslash again, so a parser of the level gets the two characters back, not a
            // real line break.
            for (char c : value.substr(lineEnd + 1))
                fileText += c == '\n' ? std::string("\\n") : std::string(1, c);
            out.Key("key");
            out.String(fileText.c_str(), rapidjson::SizeType(fileText.size()));
        }
        out.EndObject();
    }

    void fail(const std::string& line) { errors_.push_back(line); }

    std::map<std::string, const TiledProperty*> byName_;
    // Used as a set: only the presence of a name counts.
    std::map<std::string, bool> used_;
    std::vector<std::string>& errors_;
};

} // namespace

// Numbers goals and tutorial steps from 1 without gaps, as the reader expects them.
std::vector<TiledProperty> LevelProperties::fromLevel(const LevelInfo& info) {
    std::vector<TiledProperty> out{intProperty(kMoves, info.moveCount)};
    for (int k = 0; k < info.targetCount; ++k)
        out.push_back(
            textProperty(kGoal + std::to_string(k + 1),
                         std::to_string(info.targets[k].count) + " " + getTargetName(info.targets[k].id)));
    std::string colours;
    for (int k = 0; k < info.colorCount; ++k)
        colours += (k ? ", " : "") + std::string(getColorName(info.colors[k])) + " " +
                   std::to_string(info.colorWeights[k]);
    out.push_back(textProperty(kColours, colours));
    for (int s = 0; s < LevelInfo::kStarCount; ++s)
        out.push_back(intProperty(kStars[s], info.starScores[s]));
    for (int i = 0; i < info.tutorials.count; ++i)
        out.push_back(textProperty(kTutorial + std::to_string(i + 1), tutorialText(info.tutorials.get(i))));
    return out;
}

bool LevelProperties::toLevelJson(const std::vector<TiledProperty>& properties, std::string& json,
                                  std::vector<std::string>& errors) {
    // Compares with the earlier count, so errors already in the caller's list do not make this
    // call fail. json is assigned in either case and is meant for use only when the result is
    // true.
    const size_t before = errors.size();
    json = PropertyReader(properties, errors).json();
    return errors.size() == before;
}
