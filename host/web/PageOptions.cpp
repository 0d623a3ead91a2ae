/*
 * Turns the page's query string into option fields through a table that maps each parameter name
 * to the text of what it expects and a function that checks and stores its value. A piece that
 * fails becomes a line in the returned list and parsing goes on, so one bad parameter does not
 * stop the others.
 */
#include "PageOptions.h"

#include "CommandLine.h"

#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace {

// A flag is on with "1" (or nothing after the name) and off with "0".
std::optional<bool> parseFlag(const std::string& value) {
    if (value.empty() || value == "1") return true;
    if (value == "0") return false;
    return std::nullopt;
}

} // namespace

std::vector<std::string> PageOptions::parse(const std::string& query) {
    using Apply = std::function<bool(const std::string&)>;
    // The returned function keeps a reference to the field; the table that holds it lives only as
    // long as this call.
    auto flag = [](bool& target) {
        return [&target](const std::string& value) {
            const std::optional<bool> on = parseFlag(value);
            if (on) target = *on;
            return on.has_value();
        };
    };
    // Each parameter with what it takes, for the error line.
    const std::map<std::string, std::pair<const char*, Apply>> parameters = {
        {"level",
         {"a positive integer",
          [this](const std::string& v) {
              // Assigned before the check, so "level=3&level=x" ends with no level, whereas a bad
              // seed leaves an earlier one in place.
              level = CommandLine::parsePositive(v);
              return level.has_value();
          }}},
        {"seed",
         {"an unsigned 32-bit integer",
          [this](const std::string& v) {
              const auto value = CommandLine::parseUnsigned(v, std::numeric_limits<uint32_t>::max());
              if (value) seed = static_cast<uint32_t>(*value);
              return value.has_value();
          }}},
        {"autoplay", {"0 or 1", flag(autoplay)}},
        {"trace", {"0 or 1", flag(trace)}},
        {"stats", {"0 or 1", flag(stats)}},
    };
    std::vector<std::string> rejected;
    std::istringstream in(query.starts_with("?") ? query.substr(1) : query);
    std::string pair;
    while (std::getline(in, pair, '&')) {
        if (pair.empty()) continue;
        // Only the first '=' splits: "a=b=c" gives the value "b=c". Without one, as in "trace",
        // the whole piece is the name and the empty value turns a flag on.
        const size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : pair.substr(equals + 1);
        const auto found = parameters.find(name);
        if (found == parameters.end())
            rejected.push_back("unknown parameter \"" + name + "\" left out");
        else if (!found->second.second(value))
            rejected.push_back(name + "=" + value + ": " + found->second.first + " expected; left out");
    }
    return rejected;
}
