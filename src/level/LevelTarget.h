#pragma once

#include "level/CandyKind.h"
#include "level/Vocabulary.h"

// The progress of one level goal.
struct LevelTarget {
    TargetId id = TargetId::None;
    // Still to collect; the goal is met at 0.
    int remaining = 0;

    // Whether the goal kind counts a destroyed candy of this kind.
    bool isAcceptable(const CandyKind& kind) const;
    // Counts one candy when the goal still needs it.
    bool accept(const CandyKind& kind);
    // Raises the goal by n when it counts the kind.
    bool add(const CandyKind& kind, int n);
};
