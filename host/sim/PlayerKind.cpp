/*
 * Turns player kinds into names and back, and reads a comma-separated list of them.
 */
#include "PlayerKind.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace {

// Indexed by PlayerKind, so the order must be the enum's and a new kind needs its name here.
constexpr std::array<const char*, 3> kNames = {"random", "greedy", "expert"};

} // namespace

const char* PlayerKinds::name(PlayerKind kind) {
    return kNames[size_t(kind)];
}

std::optional<PlayerKind> PlayerKinds::fromName(const std::string& name) {
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) return std::nullopt;
    return PlayerKind(it - kNames.begin());
}

std::optional<std::vector<PlayerKind>> PlayerKinds::parseList(const std::string& text) {
    std::vector<PlayerKind> kinds;
    std::istringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        const std::optional<PlayerKind> kind = fromName(name);
        if (!kind || std::count(kinds.begin(), kinds.end(), *kind)) return std::nullopt;
        kinds.push_back(*kind);
    }
    // getline gives no empty last name for "greedy,", so the comma is looked for here; the empty
    // check comes first because back() needs text.
    if (kinds.empty() || text.back() == ',') return std::nullopt;
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}
