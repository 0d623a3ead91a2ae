#pragma once

#include "level/Vocabulary.h"
#include "pro/IntVec2.h"

// One map word of a level file, unpacked. Bit fields from the least significant bit: 0 exists,
// 1 passThrough, 2 hideExitMark, 3 dropExit, 4-7 expand, 8-13 warpIn, 14-19 warpOut, 20-23 gravity,
// 24-27 groundLevel, 28-31 conveyer.
struct CellInfo {
    int row = -1;
    int col = -1;
    bool exists = false;
    bool passThrough = false;
    bool hideExitMark = false;
    bool dropExit = false;
    int warpIn = 0;
    int warpOut = 0;
    // The Direction of the neighbour that feeds this cell; a 0 in the file means 1 (from above).
    int gravity = 1;
    ConveyerType conveyer = ConveyerType::None;
    int expand = 0;
    int groundLevel = 0;
    // Ring links of a belt cell, set when the board is derived; MINUS_ONE when none.
    pro::IntVec2 nextConveyerPos = pro::IntVec2::MINUS_ONE;
    pro::IntVec2 prevConveyerPos = pro::IntVec2::MINUS_ONE;

    void init(int row, int col, int word);
    // The map word that reads back as this cell (gravity 1 is written as 0, as files do).
    int toWord() const;
    pro::IntVec2 getPos() const { return {row, col}; }
};
