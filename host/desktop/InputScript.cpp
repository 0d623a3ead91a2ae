/*
 * Turns a text script into timed touch and key events and hands them to a dispatcher as frames
 * pass. load() reads the file within a size limit and passes the text to parse(), which collects
 * events from parseLine() in _events and sorts them by frame. dispatchFrame() walks that list with
 * _next, which moves only forward until the next parse(), so frame numbers should not go down. A
 * failed parse() leaves no events at all.
 */
#include "InputScript.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/KeyCode.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

bool toUnsigned(const std::string& text, unsigned& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool toCoordinate(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

bool toPoint(const std::vector<std::string>& words, size_t at, engine::Vec2& out) {
    // Reads two words starting at index at, so the caller must have checked the count.
    return toCoordinate(words[at], out.x) && toCoordinate(words[at + 1], out.y);
}

// The key a script names: "back" or one digit; KEY_NONE for any other name.
engine::KeyCode keyNamed(const std::string& name) {
    if (name == "back") return engine::KEY_BACK;
    // Adding to KEY_0 relies on the digit codes being consecutive: "7" gives KEY_0 + 7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return engine::KeyCode(engine::KEY_0 + (name[0] - '0'));
    return engine::KEY_NONE;
}

bool fail(std::string& problem, std::string text) {
    problem = std::move(text);
    return false;
}

} // namespace

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "--input: cannot read \"" + path + "\"";
        return false;
    }
    // Read in pieces, so a huge file (or an endless pipe) is refused at the limit, not held whole.
    std::string text;
    char piece[1 << 16];
    // The last, short piece makes read() fail but still shows in gcount(): 100000 bytes arrive as
    // 65536 and then 34464, and the next round gets 0 and ends.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, size_t(in.gcount()));
        if (text.size() > kMostBytes) {
            error = "--input: \"" + path + "\" is larger than " + std::to_string(kMostBytes >> 20) + " MiB";
            return false;
        }
    }
    return parse(text, path, error);
}

bool InputScript::parse(const std::string& text, const std::string& fileName, std::string& error) {
    _events.clear();
    _next = 0;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string problem;
        bool ok = parseLine(line, problem);
        // Checked after each line, so the list passes the limit by no more than one line's events
        // before the script is refused.
        if (ok && _events.size() > kMostEvents)
            ok = fail(problem, "the script makes more than " + std::to_string(kMostEvents) + " events");
        if (!ok) {
            error = "--input: " + fileName + " line " + std::to_string(number) + ": " + problem;
            _events.clear();
            return false;
        }
    }
    // Equal frames must keep script order: a tap's began and ended share a frame, as do a drag's
    // last move and its end.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::parseLine(const std::string& line, std::string& problem) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    // A '#' counts only at the start of the first word. After a complete tap it adds words, so the
    // count no longer fits and the line is refused.
    if (words.empty() || words[0][0] == '#') return true;

    unsigned frame = 0;
    if (!toUnsigned(words[0], frame))
        return fail(problem, "expected a frame number, got \"" + words[0] + "\"");
    const std::string kind = words.size() > 1 ? words[1] : "";
    engine::Vec2 from, to;
    if (kind == "tap" && words.size() == 4) {
        if (!toPoint(words, 2, from)) return fail(problem, "tap needs X Y numbers");
        _events.push_back({frame, Kind::TouchBegan, from});
        _events.push_back({frame, Kind::TouchEnded, from});
        return true;
    }
    if (kind == "drag" && (words.size() == 6 || words.size() == 7)) {
        unsigned steps = kDefaultDragSteps;
        if (!toPoint(words, 2, from) || !toPoint(words, 4, to))
            return fail(problem, "drag needs X1 Y1 X2 Y2 numbers");
        // Zero steps would leave the drag without a single move.
        if (words.size() == 7 && (!toUnsigned(words[6], steps) || steps == 0 || steps > kMostDragSteps))
            return fail(problem, "drag STEPS must be an integer 1.." + std::to_string(kMostDragSteps));
        // Written as a subtraction because frame + steps could wrap to a small number, and the end
        // would then sort before the start.
        if (frame > UINT_MAX - steps) return fail(problem, "the drag ends past the last frame number");
        _events.push_back({frame, Kind::TouchBegan, from});
        // From x 0 to 100 in 4 steps at frame 10: began at 10, moves to 25, 50, 75 and 100 at
        // frames 11 to 14, ended at 14.
        for (unsigned k = 1; k <= steps; ++k)
            _events.push_back(
                {frame + k, Kind::TouchMoved, engine::Vec2::lerp(from, to, float(k) / float(steps))});
        _events.push_back({frame + steps, Kind::TouchEnded, to});
        return true;
    }
    // The size test guards words[2]; a wrong count or an unknown name becomes KEY_NONE and ends in
    // the shared message below.
    const engine::KeyCode key = words.size() == 3 ? keyNamed(words[2]) : engine::KEY_NONE;
    if (kind == "key" && key != engine::KEY_NONE) {
        _events.push_back({frame, Kind::Key, {}, key});
        return true;
    }
    return fail(problem, "expected \"tap X Y\", \"drag X1 Y1 X2 Y2 [STEPS]\", \"key back\" or "
                         "\"key 0\"..\"key 9\" after the frame");
}

void InputScript::dispatchFrame(unsigned frame, engine::EventDispatcher& dispatcher) {
    // Events of frames already gone (none, unless frames were skipped) are dropped, not replayed late.
    while (_next < _events.size() && _events[_next].frame < frame)
        ++_next;
    // Stops at the first later event, and the next call resumes there.
    for (; _next < _events.size() && _events[_next].frame == frame; ++_next) {
        const Event& e = _events[_next];
        switch (e.kind) {
        case Kind::TouchBegan:
            dispatcher.dispatchTouchBegan(e.location);
            break;
        case Kind::TouchMoved:
            dispatcher.dispatchTouchMoved(e.location);
            break;
        case Kind::TouchEnded:
            dispatcher.dispatchTouchEnded(e.location);
            break;
        case Kind::Key:
            // Press and release fall in the same frame, so a scripted key is not held down.
            dispatcher.dispatchKeyPressed(e.keyCode);
            dispatcher.dispatchKeyReleased(e.keyCode);
            break;
        }
    }
}
