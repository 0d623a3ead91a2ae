#pragma once

#include "engine/base/Vec2.h"
#include "pro/Direction.h"

#include <string>

namespace pro {

// Number texts for labels and the swipe direction of a drag.
class Util {
public:
    // n in decimal.
    static std::string getString(int n);
    // n with its digits grouped by three, groups joined by sep: 1234567 and "," give "1,234,567".
    static std::string getCommaString(int n, const char* sep);
    // "h:mm:ss" from an hour on; below it "mm:ss" when padMinutes, else "m:ss".
    static std::string getTimeString(int seconds, bool padMinutes);
    // The swipe direction of drag vector d (y up): the longer axis after truncating to whole units,
    // vertical on a tie; None when d has no extent along that axis.
    static Direction getDirection(const engine::Vec2& d);
};

} // namespace pro
