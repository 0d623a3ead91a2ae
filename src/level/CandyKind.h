#pragma once

#include <cstdint>

#include "level/Vocabulary.h"

// One candy to create, and the identity every candy keeps. Lists of kinds store it as 12 bytes.
struct CandyKind {
    CandyType type = CandyType::None;
    CandyColor color = CandyColor::None;
    // Per-type number: remaining strength, picture variant (drop 1 or 2), primed mark of a bomb.
    int32_t level = 0;

    constexpr bool operator==(const CandyKind& o) const {
        return type == o.type && color == o.color && level == o.level;
    }
    constexpr bool operator!=(const CandyKind& o) const { return !(*this == o); }
};
static_assert(sizeof(CandyKind) == 12);
