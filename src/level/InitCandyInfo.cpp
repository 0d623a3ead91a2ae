/*
 * Spreads a packed layout word over plain integers without range checks; LevelInfo::getCandyType()
 * later maps candyId to a type.
 */
#include "level/InitCandyInfo.h"

#include "level/BitField.h"

void InitCandyInfo::init(int word) {
    candyId = bitField(word, 0, 8);
    color = bitField(word, 8, 4);
    bottom = bitField(word, 12, 4);
    frozen = bitField(word, 16, 2);
    tied = bitField(word, 18, 2);
    padlockChain = bitField(word, 20, 1);
    level = bitField(word, 24, 8);
}
