#pragma once

#include "candy/CandySprite.h"

// A drop (cherry or acorn by level): it falls like a candy, nothing breaks it, and it is collected
// when it reaches a drop exit.
class DropCandySprite : public CandySprite {
public:
    static DropCandySprite* create() { return adopt(new DropCandySprite()); }

    bool isExplodable() const override { return false; }
    bool isMovable() const override { return true; }

protected:
    DropCandySprite() = default;
};
