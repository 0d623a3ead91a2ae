#pragma once

// One layout word of a level file, unpacked. Bit fields from the least significant bit: 0-7 candyId,
// 8-11 color, 12-15 bottom, 16-17 frozen, 18-19 tied, 20 padlockChain, 24-31 level.
struct InitCandyInfo {
    int candyId = 0;
    int color = 0;
    int level = 0;
    // 0 none; 1 Tile; 2-4 Jelly of level 1-3; 5-7 IceCookie of level 1-3.
    int bottom = 0;
    int frozen = 0;
    int tied = 0;
    int padlockChain = 0;

    void init(int word);
    // The layout word that reads back as this record.
    int toWord() const;
};
