#pragma once

// The game's shared vocabulary. Level files store these numbers, so the values are fixed and must
// never be renumbered; 0 is always the none/default value.

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "pro/IntVec2.h"

// Boards are stored as full grids of this size; rows are numbered from the top.
constexpr int kBoardRows = 10;
constexpr int kBoardCols = 9;

// What stands on a cell.
enum class CandyType : int32_t {
    None = 0,
    Color = 1,
    Horizontal = 2,
    Vertical = 3,
    Bomb = 4,
    Jar = 5,
    ColorBox = 6,
    Padlock = 7,
    Timebomb = 8,
    Rainbow = 9,
    Stone = 10,
    Drop = 11,
    WoodenBox = 12,
    Fireplace = 13,
    Keybag = 14,
    Compass = 15,
    Crown = 16,
    Letter = 17,
    Crystal = 18,
    IronBox = 19,
    Lava = 20,
    Mirror = 21,
    Bear = 22,
    Lamp = 23,
    Button = 24,
    Key = 25,
    Goldbar = 26,
    Book = 27,
    Vault = 28,
    Bigcup = 29,
    Bookshelf = 30,
    Umbrella = 31,
    Ground = 32,
    Tile = 33,
    Jelly = 34,
    IceCookie = 35,
    Frozen = 36,
    Tied = 37,
    PadlockChain = 38,
};

// Which of a cell's four layers a candy type lives in.
enum class CandyLayer : int32_t { None, Main, Ground, Bottom, Top };

enum class CandyColor : int32_t {
    None = 0,
    Green = 1,
    Blue = 2,
    Red = 3,
    Yellow = 4,
    Purple = 5,
    Orange = 6
};
constexpr int kCandyColorCount = 6; // real colours, 1..6

// The candy code in the low byte of a layout word; LevelInfo::getCandyType maps it to a CandyType.
using InitCandyId = int32_t;

// The kind of a level goal.
enum class TargetId : int32_t {
    None = 0,
    Green = 1,
    Blue = 2,
    Red = 3,
    Yellow = 4,
    Purple = 5,
    Orange = 6,
    Line = 7,
    Bomb = 8,
    Rainbow = 9,
    Jar = 10,
    Drop1 = 11,
    Drop2 = 12,
    WoodenBox = 13,
    ColorBox = 14,
    Fireplace = 15,
    Key = 16,
    Compass = 17,
    Crown = 18,
    Letter = 19,
    Crystal = 20,
    IronBox = 21,
    Lava = 22,
    Bear = 23,
    Lamp = 24,
    Button = 25,
    Goldbar = 26,
    Bigcup = 27,
    Book = 28,
    Umbrella = 29,
    Ground = 30,
    Tile = 31,
    Jelly = 32,
    Tied = 33,
    Frozen = 34,
};
constexpr int kTargetIdCount = 35;

// Why a candy is destroyed; decides the side effects of the destroy protocol.
enum class ExplosionReason : int32_t {
    Match = 0,
    Blast = 1,
    ColorBlast = 2,
    Neighbor = 3,
    Booster = 4,
    BoardTrigger = 5,
    Triggered = 6,
    Bonus = 7,
};

// What the board turns a cell's candy into.
enum class ConvertType : int32_t {
    None = 0,
    ToHorizontal = 1,
    ToVertical = 2,
    ToBomb = 3,
    ToRainbow = 4,
    ToLava = 5
};

// The pattern a special candy fires when destroyed.
enum class CandyFunction : int32_t {
    Default = 0,
    Absorbed = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    BombPattern = 4,
    AllBoard = 5,
    BigBomb = 6,
    Cross = 7,
    BombLineH = 8,
    BombLineV = 9,
};

// Pooled visual effects; LineH and LineV have one coloured variant per candy colour right after them.
enum class EffectType : int32_t { CandyDie = 0, BonusCoin = 1, LineH = 2, LineV = 9, BombBlast = 16 };
constexpr int kEffectFileCount = 17;

// Conveyor belt kinds: "AToB" enters from side A and leaves toward side B.
enum class ConveyerType : int32_t {
    None = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    TopToBottom = 3,
    BottomToTop = 4,
    BottomToLeft = 5,
    LeftToTop = 6,
    TopToRight = 7,
    RightToBottom = 8,
    LeftToBottom = 9,
    TopToLeft = 10,
    RightToTop = 11,
    BottomToRight = 12,
};
constexpr int kConveyerTypeCount = 13;

enum class BoosterType : int32_t { None = 0, Breaker = 1, CrossLines = 2, Bomb = 3, Rainbow = 4 };
constexpr int kBoosterTypeCount = 5;

// Tints of score labels and coloured effects, indexed by CandyColor.
extern const engine::Color3B gCandyColors[kCandyColorCount + 1];
// Goal-bar icons, indexed by TargetId; frame names relative to kTargetSpriteDir.
extern const char* const gTargetSpriteNames[kTargetIdCount];
constexpr const char* kTargetSpriteDir = "images/plist/";
// Belt and arrow pictures, indexed by ConveyerType; frame names relative to kConveyerSpriteDir.
extern const char* const gszConveyerBgElems[kConveyerTypeCount];
extern const char* const gszConveyerChainElems[kConveyerTypeCount];
// Whether the belt picture is drawn flipped horizontally (the corner kinds that reuse a mirrored frame).
extern const bool gConveyerBgFlipped[kConveyerTypeCount];
constexpr const char* kConveyerSpriteDir = "images/plist/img_candy/";
// Effect files, indexed by EffectType value.
extern const char* const gszEffectFiles[kEffectFileCount];
// Booster pictures, indexed by BoosterType ("" for None).
extern const char* const gszBoosterSpriteNames[kBoosterTypeCount];
// The design size of one board cell; candy pictures are drawn for it.
constexpr engine::Size gMatchDefCellSize{75.0f, 75.0f};

// What a designer calls a goal kind ("red", "wooden box", "drop 1") and a colour ("red"); ""
// for None and for values outside the tables.
const char* getTargetName(TargetId id);
const char* getColorName(CandyColor color);

// Type groups used across the rules.
bool isSpecialCandyType(CandyType type);   // counted for their goal at once when destroyed
bool isColorableCandyType(CandyType type); // take a level colour when created with colour None
bool isMainRangeCandyType(CandyType type); // the destroy protocol checks layers and neighbours
bool isMultiCellCandyType(CandyType type); // cover several cells from their top-left one
CandyLayer getCandyLayer(CandyType type);

// Destroy-protocol side effects of a reason.
bool hitsBottomLayer(ExplosionReason reason);
bool hitsNeighbors(ExplosionReason reason);

// The effect value for a request: LineH/LineV with colour c select their coloured variant.
EffectType getEffectType(EffectType requested, CandyColor color);
// The file of an effect value, or null for values that create nothing.
const char* getEffectFile(EffectType type);

// The candy a conversion produces (type None for ConvertType None or unknown values) and the sound
// number it plays (-1 for none). A flash animation plays whenever a sound does.
struct CandyKind;
CandyKind getConvertedKind(ConvertType convert, CandyColor color);
int getConvertSound(ConvertType convert);
constexpr const char* kConvertFlashFile = "effect/convert_special.csb";

// One step (row, col) toward the cell a belt hands on to, and toward the cell that feeds it.
// Both are ZERO for None and for values outside 1..12.
pro::IntVec2 getConveyerExitStep(ConveyerType type);
pro::IntVec2 getConveyerEntryStep(ConveyerType type);
bool isConveyerType(ConveyerType type); // 1..12
