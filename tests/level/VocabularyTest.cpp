/*
 * Pins the fixed tables that turn numbers from level files and game rules into candies, effects,
 * sounds and layers. Nearly every test walks a table of cases and prints the failing code or
 * index. Several cases cast numbers outside the listed values into an enum, because the lookups
 * must answer those with a fallback instead of failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/CandyKind.h"
#include "level/LevelInfo.h"
#include "level/Vocabulary.h"

TEST(Vocabulary, LayoutCodesMapToCandyTypes) {
    struct Case {
        int code;
        CandyType type;
    };
    // Codes 29, 200 and -1 have no candy of their own and fall back to Color, while 255 means no
    // candy at all. A change to the fallback must keep those two answers apart.
    const Case cases[] = {
        {0, CandyType::Color},   {1, CandyType::Color},      {2, CandyType::Horizontal},
        {9, CandyType::Rainbow}, {24, CandyType::Button},    {25, CandyType::Vault},
        {26, CandyType::Bigcup}, {27, CandyType::Bookshelf}, {28, CandyType::Umbrella},
        {29, CandyType::Color},  {200, CandyType::Color},    {255, CandyType::None},
        {-1, CandyType::Color},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelInfo::getCandyType(c.code), c.type) << "code " << c.code;
}

TEST(Vocabulary, EffectRequestsPickColouredLineFiles) {
    struct Case {
        EffectType requested;
        CandyColor color;
        const char* file; // null: nothing is created
    };
    // Colour matters to the line effects: LineH with Red gives the file ending in _1, and with
    // None the plain file. BombBlast ignores Red. The out-of-range requests 17 and -1 must pass
    // through both calls and end as a null file name.
    const Case cases[] = {
        {EffectType::LineH, CandyColor::None, "effect/explode_hori_new.csb"},
        {EffectType::LineH, CandyColor::Red, "effect/explode_hori_new_1.csb"},
        {EffectType::LineH, CandyColor::Green, "effect/explode_hori_new_3.csb"},
        {EffectType::LineV, CandyColor::Orange, "effect/explode_vert_new_5.csb"},
        {EffectType::BombBlast, CandyColor::Red, "effect/explode_bomb_new.csb"},
        {EffectType::CandyDie, CandyColor::Blue, "effect/particle/particle_die_normal_candy.plist"},
        {EffectType(17), CandyColor::None, nullptr},
        {EffectType(-1), CandyColor::None, nullptr},
    };
    for (const Case& c : cases) {
        const char* file = getEffectFile(getEffectType(c.requested, c.color));
        if (!c.file)
            EXPECT_EQ(file, nullptr) << int(c.requested);
        else
            EXPECT_STREQ(file, c.file) << int(c.requested) << " colour " << int(c.color);
    }
}

TEST(Vocabulary, ConversionsMakeTheirCandyOrNothing) {
    struct Case {
        ConvertType convert;
        CandyKind kind;
        int sound;
    };
    // Blue is offered to each conversion. The line candies and the bomb keep it, while Rainbow and
    // Lava come out with no colour. Lava makes a candy yet has sound -1, so a missing sound does
    // not mean that nothing was converted.
    const Case cases[] = {
        {ConvertType::None, {}, -1},
        {ConvertType::ToHorizontal, {CandyType::Horizontal, CandyColor::Blue, 0}, 24},
        {ConvertType::ToVertical, {CandyType::Vertical, CandyColor::Blue, 0}, 24},
        {ConvertType::ToBomb, {CandyType::Bomb, CandyColor::Blue, 0}, 24},
        {ConvertType::ToRainbow, {CandyType::Rainbow, CandyColor::None, 0}, 25},
        {ConvertType::ToLava, {CandyType::Lava, CandyColor::None, 0}, -1},
        {ConvertType(6), {}, -1},
        {ConvertType(-2), {}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getConvertedKind(c.convert, CandyColor::Blue), c.kind) << int(c.convert);
        EXPECT_EQ(getConvertSound(c.convert), c.sound) << int(c.convert);
    }
}

TEST(Vocabulary, ReasonsDecideBottomAndNeighbourHits) {
    // Reasons 0..7: whether the bottom layer is hit, whether neighbours are.
    const bool bottom[] = {true, false, true, false, true, true, true, true};
    // Read with the table above: reasons 0 and 2 hit both, 1 and 3 hit neither, and 4 to 7 hit the
    // bottom layer alone.
    const bool neighbours[] = {true, false, true, false, false, false, false, false};
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(hitsBottomLayer(ExplosionReason(r)), bottom[r]) << r;
        EXPECT_EQ(hitsNeighbors(ExplosionReason(r)), neighbours[r]) << r;
    }
}

TEST(Vocabulary, TypeGroups) {
    // The groups are checked against raw numbers, so renumbering the enum fails here even if the
    // code still agrees with itself. Note the gaps: 5 lies between colourable types but is not
    // one, and 9 is special without being colourable.
    for (int t = 0; t <= 38; ++t) {
        const CandyType type = CandyType(t);
        EXPECT_EQ(isSpecialCandyType(type), t == 2 || t == 3 || t == 4 || t == 9) << t;
        EXPECT_EQ(isColorableCandyType(type), t >= 1 && t <= 8 && t != 5) << t;
        EXPECT_EQ(isMainRangeCandyType(type), t >= 1 && t <= 32) << t;
        EXPECT_EQ(isMultiCellCandyType(type), t >= 28 && t <= 31) << t;
    }
    EXPECT_EQ(getCandyLayer(CandyType::None), CandyLayer::None);
    EXPECT_EQ(getCandyLayer(CandyType::Umbrella), CandyLayer::Main);
    EXPECT_EQ(getCandyLayer(CandyType::Ground), CandyLayer::Ground);
    EXPECT_EQ(getCandyLayer(CandyType::IceCookie), CandyLayer::Bottom);
    EXPECT_EQ(getCandyLayer(CandyType::PadlockChain), CandyLayer::Top);
}
