#pragma once

#include "level/Vocabulary.h"
#include "pro/List.h"

class CandySprite;
class GameContext;

// One group of candies that explode together: a matched run, or the two candies of a swap of two
// specials. The first member is the origin of the run (the cell that was tested). Every list takes
// a fresh explosion id of its game, which travels with each hit it causes.
class CandyList {
public:
    // Room for capacity candies (8 when capacity < 1), with the next explosion id of game.
    explicit CandyList(GameContext& game, int capacity = 0);
    CandyList(const CandyList&) = delete;
    CandyList& operator=(const CandyList&) = delete;

    // hasTile from every member's cell / from a and b only.
    void calcBottomTileFlag();
    void calcBottomTileFlag(const CandySprite* a, const CandySprite* b);

    int uid = 0;
    bool byUser = false;
    ExplosionReason reason = ExplosionReason::Match;
    ConvertType convertType = ConvertType::None;
    pro::List<CandySprite*> candies;
    bool hasTile = false;
};
