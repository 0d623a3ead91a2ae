/*
 * Unpacks a 32-bit layout word into its candy fields and packs them again, with the same shifts
 * both ways; bits 21 to 23 are not kept.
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

int InitCandyInfo::toWord() const {
    return packBits(
        {{candyId, 0}, {color, 8}, {bottom, 12}, {frozen, 16}, {tied, 18}, {padlockChain, 20}, {level, 24}});
}
