#include "pro/Util.h"

#include <cstdio>
#include <cstdlib>

namespace pro {

namespace {

template <typename... Args> std::string format(const char* fmt, Args... args) {
    int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0) return "";
    std::string text(size_t(n), '\0');
    std::snprintf(text.data(), text.size() + 1, fmt, args...);
    return text;
}

} // namespace

std::string Util::getString(int n) {
    return format("%d", n);
}

std::string Util::getCommaString(int n, const char* sep) {
    // Grouping the magnitude keeps a minus sign out of the inner groups ("-1,234", not "-1,-234").
    if (n < -999) {
        long long magnitude = -static_cast<long long>(n);
        return "-" + getCommaString(int(magnitude / 1000), sep) +
               format("%s%03d", sep, int(magnitude % 1000));
    }
    if (n <= 999) return format("%d", n);
    if (n <= 999999) return format("%d%s%03d", n / 1000, sep, n % 1000);
    if (n <= 999999999) return format("%d%s%03d%s%03d", n / 1000000, sep, (n / 1000) % 1000, sep, n % 1000);
    return format("%d%s%03d%s%03d%s%03d", n / 1000000000, sep, (n / 1000000) % 1000, sep, (n / 1000) % 1000,
                  sep, n % 1000);
}

std::string Util::getTimeString(int seconds, bool padMinutes) {
    if (seconds >= 3600) return format("%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return format(padMinutes ? "%02d:%02d" : "%d:%02d", seconds / 60, seconds % 60);
}

Direction Util::getDirection(const engine::Vec2& d) {
    int ix = int(d.x);
    int iy = int(d.y);
    if (std::abs(iy) < std::abs(ix)) return d.x > 0 ? Direction::Right : Direction::Left;
    if (d.y > 0) return Direction::Up;
    return d.y < 0 ? Direction::Down : Direction::None;
}

} // namespace pro
