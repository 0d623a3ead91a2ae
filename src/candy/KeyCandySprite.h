#pragma once

#include "candy/CandySprite.h"

// A key: handed out by a keybag, it exists only on its way to the key goal.
class KeyCandySprite : public CandySprite {
public:
    static KeyCandySprite* create() { return adopt(new KeyCandySprite()); }

protected:
    KeyCandySprite() = default;
};
