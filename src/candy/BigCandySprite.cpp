#include "candy/BigCandySprite.h"

bool BigCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!CandySprite::initWithKind(k, b)) return false;
    master = nullptr;
    return true;
}
