/*
 * Converts between a level file's 32-bit map word and a cell record; the two methods must keep the
 * same shifts, or a word would not survive a round trip.
 */
#include "level/CellInfo.h"

#include "level/BitField.h"

void CellInfo::init(int row_, int col_, int word) {
    row = row_;
    col = col_;
    exists = bitField(word, 0, 1) != 0;
    passThrough = bitField(word, 1, 1) != 0;
    hideExitMark = bitField(word, 2, 1) != 0;
    dropExit = bitField(word, 3, 1) != 0;
    expand = bitField(word, 4, 4);
    warpIn = bitField(word, 8, 6);
    warpOut = bitField(word, 14, 6);
    gravity = bitField(word, 20, 4);
    if (gravity == 0) gravity = 1;
    groundLevel = bitField(word, 24, 4);
    conveyer = ConveyerType(bitField(word, 28, 4));
    // The links are not in the word; they stay unset until the board is derived.
    nextConveyerPos = pro::IntVec2::MINUS_ONE;
    prevConveyerPos = pro::IntVec2::MINUS_ONE;
}

int CellInfo::toWord() const {
    // Turns 1 back into 0, undoing the default that init fills in.
    const int fileGravity = gravity == 1 ? 0 : gravity;
    return packBits({{int(exists), 0},
                     {int(passThrough), 1},
                     {int(hideExitMark), 2},
                     {int(dropExit), 3},
                     {expand, 4},
                     {warpIn, 8},
                     {warpOut, 14},
                     {fileGravity, 20},
                     {groundLevel, 24},
                     {int(conveyer), 28}});
}
