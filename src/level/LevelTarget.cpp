/*
 * Decides which destroyed candies count toward a level goal and keeps the count still needed. One
 * constant table holds a row per goal kind; isAcceptable is its only reader, and accept and add
 * both ask it before they touch remaining.
 */
#include "level/LevelTarget.h"

namespace {

// Wildcard for colour and level; -1 can't equal a real colour, which starts at 1, or the None
// colour 0.
constexpr int kAny = -1;

// What a goal kind accepts: one or two candy types, optionally a single colour or level.
struct Rule {
    CandyType type;
    // Differs from type only in the line goal, which takes Horizontal and Vertical alike; other
    // rows repeat type, so one comparison serves them all.
    CandyType otherType;
    int color;
    int level;
};

using T = CandyType;

// Indexed by TargetId.
constexpr Rule kRules[kTargetIdCount] = {
    {T::None, T::None, kAny, kAny},
    {T::Color, T::Color, 1, kAny},
    {T::Color, T::Color, 2, kAny},
    {T::Color, T::Color, 3, kAny},
    {T::Color, T::Color, 4, kAny},
    {T::Color, T::Color, 5, kAny},
    {T::Color, T::Color, 6, kAny},
    {T::Horizontal, T::Vertical, kAny, kAny},
    {T::Bomb, T::Bomb, kAny, kAny},
    {T::Rainbow, T::Rainbow, kAny, kAny},
    {T::Jar, T::Jar, kAny, kAny},
    {T::Drop, T::Drop, kAny, 1},
    {T::Drop, T::Drop, kAny, 2},
    {T::WoodenBox, T::WoodenBox, kAny, kAny},
    {T::ColorBox, T::ColorBox, kAny, kAny},
    {T::Fireplace, T::Fireplace, kAny, kAny},
    {T::Key, T::Key, kAny, kAny},
    {T::Compass, T::Compass, kAny, kAny},
    {T::Crown, T::Crown, kAny, kAny},
    {T::Letter, T::Letter, kAny, kAny},
    {T::Crystal, T::Crystal, kAny, kAny},
    {T::IronBox, T::IronBox, kAny, kAny},
    {T::Lava, T::Lava, kAny, kAny},
    {T::Bear, T::Bear, kAny, kAny},
    {T::Lamp, T::Lamp, kAny, kAny},
    {T::Button, T::Button, kAny, kAny},
    {T::Goldbar, T::Goldbar, kAny, kAny},
    {T::Bigcup, T::Bigcup, kAny, kAny},
    {T::Book, T::Book, kAny, kAny},
    {T::Umbrella, T::Umbrella, kAny, kAny},
    {T::Ground, T::Ground, kAny, kAny},
    {T::Tile, T::Tile, kAny, kAny},
    {T::Jelly, T::Jelly, kAny, kAny},
    {T::Tied, T::Tied, kAny, kAny},
    {T::Frozen, T::Frozen, kAny, kAny},
};

} // namespace

// Goal 0 is refused before the lookup because row 0 would match a candy of type None. Example:
// Drop2 is row 12, so a Drop of level 2 counts and one of level 1 doesn't.
bool LevelTarget::isAcceptable(const CandyKind& kind) const {
    const int i = int(id);
    if (i <= 0 || i >= kTargetIdCount) return false;
    const Rule& rule = kRules[i];
    return (kind.type == rule.type || kind.type == rule.otherType) &&
           (rule.color == kAny || int(kind.color) == rule.color) &&
           (rule.level == kAny || kind.level == rule.level);
}

bool LevelTarget::accept(const CandyKind& kind) {
    if (remaining <= 0 || !isAcceptable(kind)) return false;
    --remaining;
    return true;
}

// Unlike accept, this works at remaining 0, so a met goal can reopen: 0 plus 3 needs three more.
bool LevelTarget::add(const CandyKind& kind, int n) {
    if (!isAcceptable(kind)) return false;
    remaining += n;
    return true;
}
