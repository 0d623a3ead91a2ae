/*
 * Gives each explosion group its own id and reserved room, and works out its tile flag from all
 * members or from two candies, either of which may be null.
 */
#include "board/CandyList.h"

#include "board/GameContext.h"
#include "candy/CandySprite.h"

CandyList::CandyList(GameContext& game, int capacity) : uid(game.generateUid()) {
    candies.setSize(capacity < 1 ? pro::List<CandySprite*>::kGrowth : capacity);
}

void CandyList::calcBottomTileFlag() {
    hasTile = false;
    for (const CandySprite* candy : candies)
        if (candy->getBottomTileFlag()) hasTile = true;
}

void CandyList::calcBottomTileFlag(const CandySprite* a, const CandySprite* b) {
    hasTile = (a && a->getBottomTileFlag()) || (b && b->getBottomTileFlag());
}
