/*
 * Turns the tallies of one level into text, CSV rows and a JSON object. The three writers share
 * skillGap() and isLuck(), so they agree on when there is a gap and how it is marked. The gap is
 * the last tally's rate minus the first's, so the tallies must come weakest player first.
 */
#include "LevelReport.h"

#include <algorithm>
#include <cstdio>

namespace {

// A gap of 0.10 made of rates like 0.9 is 0.0999...: it is not below the line.
bool isLuck(double gap) {
    // A negative gap, where the weakest player won more often, counts as luck too.
    return gap < LevelReport::kLuckGap - 1e-9;
}

std::string number(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

} // namespace

std::optional<double> LevelReport::skillGap() const {
    if (_tallies.size() < 2 || !ranFully()) return std::nullopt;
    return _tallies.back().rate() - _tallies.front().rate();
}

bool LevelReport::ranFully() const {
    return std::all_of(_tallies.begin(), _tallies.end(), [](const LevelTally& t) { return t.ranFully(); });
}

std::string LevelReport::lines() const {
    std::string text;
    for (const LevelTally& tally : _tallies)
        text += tally.line(_tallies.size() > 1) + "\n";
    // The mark is judged on the unrounded gap: 0.096 prints as 0.10 and is still luck.
    if (const std::optional<double> gap = skillGap())
        text += "level " + std::to_string(level()) + " skill-gap " + number("%.2f", *gap) +
                (isLuck(*gap) ? " luck" : "") + "\n";
    return text;
}

std::string LevelReport::csvRows() const {
    std::string rows;
    for (const LevelTally& tally : _tallies)
        rows += tally.csvRows();
    // The level stands in column 2 and 35 commas lead to column 37, skill_gap; luck is the 38th
    // and last.
    if (const std::optional<double> gap = skillGap())
        rows += "gap," + std::to_string(level()) + std::string(35, ',') + number("%.4f", *gap) + "," +
                (isLuck(*gap) ? "1" : "0") + "\n";
    return rows;
}

std::string LevelReport::json() const {
    std::string out = "{\"level\": " + std::to_string(level()) + ", \"players\": [";
    for (size_t i = 0; i < _tallies.size(); ++i)
        out += (i ? ", " : "") + _tallies[i].json();
    out += "]";
    if (const std::optional<double> gap = skillGap())
        out +=
            ", \"skill_gap\": " + number("%.4f", *gap) + ", \"luck\": " + (isLuck(*gap) ? "true" : "false");
    return out + "}";
}
