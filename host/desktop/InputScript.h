#pragma once

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class EventDispatcher;
}

// Timed input for automated runs, one event a line, in design coordinates (720 x 1280, y up):
//   FRAME tap X Y                  touch down and up at the same frame
//   FRAME drag X1 Y1 X2 Y2 [STEPS] down at FRAME, one move a frame for STEPS frames (default 10,
//                                  at most 3600),
//                                  up at the last of them
//   FRAME key back                 the Back key pressed and released
//   FRAME key 0 .. FRAME key 9     a digit key pressed and released
// Blank lines and lines starting with '#' are skipped. An event "at frame N" is delivered once N
// frames have run (frame 0: before the first), so it meets the scene a trace line "frame N ..."
// reported.
class InputScript {
public:
    static constexpr int kDefaultDragSteps = 10;
    // A minute of moves at 60 frames a second; more is a typo that would cost memory, not a drag.
    static constexpr unsigned kMostDragSteps = 3600;
    // The events a whole script may make: an hour of a finger moving every frame, a few tens of
    // megabytes. Beyond it a script is refused rather than held.
    static constexpr size_t kMostEvents = 1'000'000;
    // The largest script file read: far more lines than kMostEvents taps need.
    static constexpr size_t kMostBytes = 64u << 20;

    // False, with a one-line error naming the file and line, when the text is malformed or makes
    // more than kMostEvents events.
    bool parse(const std::string& text, const std::string& fileName, std::string& error);
    bool load(const std::string& path, std::string& error);

    // Delivers every event due at this frame, in script order.
    void dispatchFrame(unsigned frame, engine::EventDispatcher& dispatcher);

    bool empty() const { return _events.empty(); }

private:
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, Key };
    struct Event {
        unsigned frame;
        Kind kind;
        engine::Vec2 location;
        int keyCode = 0;
    };
    bool parseLine(const std::string& line, std::string& problem);

    std::vector<Event> _events; // sorted by frame, script order within a frame
    size_t _next = 0;
};
