#pragma once

#include <string>

#include "level/CandyKind.h"

namespace engine {
class Node;
}

class CandySprite;

// The steps obstacles share when they are hit: the break effect (a sound and pieces of the object),
// the still picture an object shows on its last flight, and handing out a collected item (a key, a
// gold bar, a book) that flies from the object to its goal.
class ObstacleKit {
public:
    // Plays sound and bursts pieces of texture at the candy's place; tint colours the pieces.
    static void breakEffect(const CandySprite* candy, int sound, const std::string& texture,
                            CandyColor tint = CandyColor::None);
    // Hides the picture and shows the still frame instead (the object flies to the goal bar with it).
    static void swapPicture(CandySprite* candy, const std::string& frame);
    // A candy of kind shown at from's cell (at place's on-screen position when given) and removed at
    // once, so it flies to its goal; nothing when no goal still accepts the kind. True when handed out.
    static bool handOut(const CandySprite* from, const CandyKind& kind, engine::Node* place);
    // pattern with its %d filled by value.
    static std::string format(const char* pattern, int value);
    // The child name of a still picture; the candy base drops it when the object is reused.
    static constexpr const char* kStillPicture = "still";
};
