/*
 * Numbers each new list from one static counter and derives its tile flag from its members or from
 * two given candies.
 */
#include "board/CandyList.h"

#include "candy/CandySprite.h"

int CandyList::_lastUid = 0;

CandyList::CandyList(int capacity) : uid(generateUid()) {
    candies.setSize(capacity < 1 ? pro::List<CandySprite*>::kGrowth : capacity);
}

// The first id is 1, so 0 means none was handed out.
int CandyList::generateUid() {
    return ++_lastUid;
}

int CandyList::getLastUid() {
    return _lastUid;
}

void CandyList::calcBottomTileFlag() {
    hasTile = false;
    for (const CandySprite* candy : candies)
        if (candy->getBottomTileFlag()) hasTile = true;
}

void CandyList::calcBottomTileFlag(const CandySprite* a, const CandySprite* b) {
    hasTile = (a && a->getBottomTileFlag()) || (b && b->getBottomTileFlag());
}
