/*
 * Holds the lookup tables behind the shared enums and the small functions that classify or
 * translate their values. An enum's number is its table index, so rows must stay in enum order and
 * a new value needs its row in the matching place. The lookup functions check the range before
 * they index and answer other values with a neutral result such as a zero step, null or an empty
 * string. Several type groups are tested as ranges of CandyType numbers.
 */
#include "level/Vocabulary.h"

#include "level/CandyKind.h"

const engine::Color3B gCandyColors[kCandyColorCount + 1] = {
    {255, 255, 255}, {0, 123, 0}, {16, 99, 215}, {195, 8, 21}, {224, 183, 19}, {134, 15, 190}, {231, 82, 17},
};

// The size is fixed by kTargetIdCount, so a list that is one name short still compiles and ends in
// a null pointer.
const char* const gTargetSpriteNames[kTargetIdCount] = {
    "img_candy/transparent_candy_sprite.png",
    "img_candy/mission-block_0.png",
    "img_candy/mission-block_1.png",
    "img_candy/mission-block_2.png",
    "img_candy/mission-block_3.png",
    "img_candy/mission-block_4.png",
    "img_candy/mission-block_5.png",
    "img_candy/Mission_Line.png",
    "img_candy/Mission_Bomb.png",
    "img_atlas2/Item_3.png",
    "img_candy/mission-pot_normal.png",
    "img_candy/mission-escape1.png",
    "img_candy/mission-escape2.png",
    "img_candy/mission-box.png",
    "img_candy/mission-color_box.png",
    "img_candy/fire_flame.png",
    "img_candy/key.png",
    "img_candy/nachimpan.png",
    "img_candy/crown.png",
    "img_candy/letter0.png",
    "img_candy/Oven_ball.png",
    "img_candy/mission-iron_box.png",
    "img_candy/mission-lava.png",
    "img_candy/bear.png",
    "img_candy/lamp.png",
    "img_candy/button.png",
    "img_candy/glod_bar.png",
    "img_candy/mission-escape-big.png",
    "img_candy/book_one.png",
    "img_candy/mission-umbrella.png",
    "img_candy/ground_1.png",
    "img_candy/mbox_3.png",
    "img_candy/mission-jelly.png",
    "img_candy/mission-prison_1.png",
    "img_candy/mission-ice.png",
};

// Kinds 5 to 8 run the corners of kinds 9 to 12 in the opposite direction, with the mirrored frame
// plus a flip from gConveyerBgFlipped: BottomToLeft (5) uses the TL frame flipped, LeftToBottom
// (9) the TR frame as it is. Change both tables together.
const char* const gszConveyerBgElems[kConveyerTypeCount] = {
    "",
    "tile_moveRight_2.png",
    "tile_moveLeft_2.png",
    "tile_moveDown_2.png",
    "tile_moveUp_2.png",
    "tile_movecorner_TL_2.png",
    "tile_movecorner_BL_2.png",
    "tile_movecorner_BR_2.png",
    "tile_movecorner_TR_2.png",
    "tile_movecorner_TR_2.png",
    "tile_movecorner_BR_2.png",
    "tile_movecorner_BL_2.png",
    "tile_movecorner_TL_2.png",
};

const char* const gszConveyerChainElems[kConveyerTypeCount] = {
    "",
    "tile_moveRight.png",
    "tile_moveLeft.png",
    "tile_moveDown.png",
    "tile_moveUp.png",
    "tile_movecorner_TR_up.png",
    "tile_movecorner_BR_up.png",
    "tile_movecorner_BL_down.png",
    "tile_movecorner_TL_down.png",
    "tile_movecorner_TR_down.png",
    "tile_movecorner_BR_down.png",
    "tile_movecorner_BL_up.png",
    "tile_movecorner_TL_up.png",
};

const bool gConveyerBgFlipped[kConveyerTypeCount] = {
    false, false, false, false, false, true, true, true, true, false, false, false, false,
};

// The numbers in the line file names do not follow CandyColor: Green is LineH + 1 = 3 and gets
// explode_hori_new_3, Blue is 4 and gets explode_hori_new_0.
const char* const gszEffectFiles[kEffectFileCount] = {
    "effect/particle/particle_die_normal_candy.plist",
    "effect/bonus_emit_coin.csb",
    "effect/explode_hori_new.csb",
    "effect/explode_hori_new_3.csb",
    "effect/explode_hori_new_0.csb",
    "effect/explode_hori_new_1.csb",
    "effect/explode_hori_new_2.csb",
    "effect/explode_hori_new_4.csb",
    "effect/explode_hori_new_5.csb",
    "effect/explode_vert_new.csb",
    "effect/explode_vert_new_3.csb",
    "effect/explode_vert_new_0.csb",
    "effect/explode_vert_new_1.csb",
    "effect/explode_vert_new_2.csb",
    "effect/explode_vert_new_4.csb",
    "effect/explode_vert_new_5.csb",
    "effect/explode_bomb_new.csb",
};

const char* const gszBoosterSpriteNames[kBoosterTypeCount] = {
    "",
    "images/plist/img_atlas1/Item_1.png",
    "images/plist/img_atlas1/Item_2.png",
    "images/plist/img_atlas1/Item_line.png",
    "images/plist/img_atlas1/Item_3.png",
};

namespace {

bool inRange(CandyType type, CandyType first, CandyType last) {
    return type >= first && type <= last;
}

struct ConvertRule {
    CandyType type;
    bool keepsColor;
    int sound;
};

// Indexed by ConvertType; sound 24 is the item change, 25 the star change.
constexpr ConvertRule kConvertRules[] = {
    {CandyType::None, false, -1}, {CandyType::Horizontal, true, 24}, {CandyType::Vertical, true, 24},
    {CandyType::Bomb, true, 24},  {CandyType::Rainbow, false, 25},   {CandyType::Lava, false, -1},
};
constexpr int kConvertRuleCount = sizeof(kConvertRules) / sizeof(kConvertRules[0]);

// Row 0 doubles as the answer for unknown values: both -1 and 6 give no type, no colour and no
// sound.
const ConvertRule& convertRule(ConvertType convert) {
    const int i = int(convert);
    return kConvertRules[i > 0 && i < kConvertRuleCount ? i : 0];
}

// Steps by ConveyerType value, as (row, col).
constexpr pro::IntVec2 kConveyerExit[kConveyerTypeCount] = {
    {0, 0}, {0, 1}, {0, -1}, {1, 0},  {-1, 0}, {0, -1}, {-1, 0},
    {0, 1}, {1, 0}, {1, 0},  {0, -1}, {-1, 0}, {0, 1},
};
// Steps point from the belt's own cell toward its feeder, not along the motion: BottomToLeft (5)
// is fed from the row below, (1, 0), and leaves by (0, -1) in kConveyerExit. The reverse kind,
// LeftToBottom (9), has the two steps swapped.
constexpr pro::IntVec2 kConveyerEntry[kConveyerTypeCount] = {
    {0, 0},  {0, -1}, {0, 1},  {-1, 0}, {1, 0}, {1, 0}, {0, -1},
    {-1, 0}, {0, 1},  {0, -1}, {-1, 0}, {0, 1}, {1, 0},
};

} // namespace

bool isSpecialCandyType(CandyType type) {
    return type == CandyType::Horizontal || type == CandyType::Vertical || type == CandyType::Bomb ||
           type == CandyType::Rainbow;
}

bool isColorableCandyType(CandyType type) {
    return inRange(type, CandyType::Color, CandyType::Timebomb) && type != CandyType::Jar;
}

bool isMainRangeCandyType(CandyType type) {
    return inRange(type, CandyType::Color, CandyType::Ground);
}

bool isMultiCellCandyType(CandyType type) {
    return inRange(type, CandyType::Vault, CandyType::Umbrella);
}

// Values 1 to 31 are Main, 32 is Ground, 33 to 35 are Bottom and 36 to 38 Top, so a new type's
// number decides its layer.
CandyLayer getCandyLayer(CandyType type) {
    if (inRange(type, CandyType::Color, CandyType::Umbrella)) return CandyLayer::Main;
    if (type == CandyType::Ground) return CandyLayer::Ground;
    if (inRange(type, CandyType::Tile, CandyType::IceCookie)) return CandyLayer::Bottom;
    if (inRange(type, CandyType::Frozen, CandyType::PadlockChain)) return CandyLayer::Top;
    return CandyLayer::None;
}

bool hitsBottomLayer(ExplosionReason reason) {
    return reason != ExplosionReason::Blast && reason != ExplosionReason::Neighbor;
}

// Neighbor itself gives false, so by this rule a hit passed on to a neighbour does not spread
// further from there.
bool hitsNeighbors(ExplosionReason reason) {
    return reason == ExplosionReason::Match || reason == ExplosionReason::ColorBlast;
}

// LineV in Red is 9 + 3 = 12, the index of explode_vert_new_1. Without the bound on the colour,
// LineH with colour 7 would give 9, the plain LineV.
EffectType getEffectType(EffectType requested, CandyColor color) {
    const int c = int(color);
    const bool colored = c >= 1 && c <= kCandyColorCount;
    if (colored && (requested == EffectType::LineH || requested == EffectType::LineV))
        return EffectType(int(requested) + c);
    return requested;
}

const char* getEffectFile(EffectType type) {
    const int i = int(type);
    return i >= 0 && i < kEffectFileCount ? gszEffectFiles[i] : nullptr;
}

// Red with ToBomb gives a red Bomb, while ToRainbow and ToLava drop the colour.
CandyKind getConvertedKind(ConvertType convert, CandyColor color) {
    const ConvertRule& rule = convertRule(convert);
    return {rule.type, rule.keepsColor ? color : CandyColor::None, 0};
}

// ToLava also returns -1, so a missing sound does not mean that nothing was converted.
int getConvertSound(ConvertType convert) {
    return convertRule(convert).sound;
}

bool isConveyerType(ConveyerType type) {
    return type >= ConveyerType::LeftToRight && type <= ConveyerType::BottomToRight;
}

pro::IntVec2 getConveyerExitStep(ConveyerType type) {
    return isConveyerType(type) ? kConveyerExit[int(type)] : pro::IntVec2::ZERO;
}

pro::IntVec2 getConveyerEntryStep(ConveyerType type) {
    return isConveyerType(type) ? kConveyerEntry[int(type)] : pro::IntVec2::ZERO;
}

namespace {

// Entries 1 to 6 serve both TargetId and CandyColor, whose values 1 to 6 name the same colours;
// reordering them would change getColorName too.
constexpr const char* kTargetNames[kTargetIdCount] = {
    "",           "green",     "blue",    "red",     "yellow", "purple",   "orange",
    "striped",    "bomb",      "rainbow", "jar",     "drop 1", "drop 2",   "wooden box",
    "colour box", "fireplace", "key",     "compass", "crown",  "letter",   "crystal",
    "iron box",   "lava",      "bear",    "lamp",    "button", "gold bar", "big cup",
    "book",       "umbrella",  "ground",  "tile",    "jelly",  "tied",     "frozen",
};

} // namespace

const char* getTargetName(TargetId id) {
    const int i = int(id);
    return i > 0 && i < kTargetIdCount ? kTargetNames[i] : "";
}

// The limit is the colour count, not the table size, so 7 gives an empty string rather than
// "striped".
const char* getColorName(CandyColor color) {
    const int i = int(color);
    return i > 0 && i <= kCandyColorCount ? kTargetNames[i] : "";
}
