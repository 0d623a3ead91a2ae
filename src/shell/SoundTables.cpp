/*
 * Defines the two tables that turn a music or sound number into a file path; the position in the
 * array is the number, so the order of the lines matters.
 */
#include "shell/SoundTables.h"

// The size comes from kMusicCount: a third path without a higher count does not compile, and a
// higher count without a path leaves a null pointer at the end.
const char* gszMusicFilenames[kMusicCount] = {
    "music/Bgm1.ogg", // the level map
    "music/Bgm2.ogg", // a level in play
};

// The numbers beside the entries are comments that the compiler does not check. Taking out entry
// 5, for example, would move Break-Crown from 6 to 5 and shift each later sound too. Entries 0 to
// 42 are in alphabetical order but 43 to 46 are not, so sorting the list would renumber sounds.
const char* gszSoundFilenames[kSoundCount] = {
    "music/Break-BigStar.mp3",     // 0
    "music/Break-Block.mp3",       // 1
    "music/Break-Bomb.mp3",        // 2
    "music/Break-BookBox.mp3",     // 3
    "music/Break-Box.mp3",         // 4
    "music/Break-Bubble.mp3",      // 5
    "music/Break-Crown.mp3",       // 6
    "music/Break-FindTile.mp3",    // 7
    "music/Break-GoldBox.mp3",     // 8
    "music/Break-Ice.mp3",         // 9
    "music/Break-Jar.mp3",         // 10
    "music/Break-KeyBag.mp3",      // 11
    "music/Break-Lava.mp3",        // 12
    "music/Break-Line.mp3",        // 13
    "music/Break-Line3.mp3",       // 14
    "music/Break-MBox.mp3",        // 15
    "music/Break-OpenableBox.mp3", // 16
    "music/Break-Orb.mp3",         // 17
    "music/Break-Poison.mp3",      // 18
    "music/Break-Reverse.mp3",     // 19
    "music/Break-Rope.mp3",        // 20
    "music/Break-Star.mp3",        // 21
    "music/Break-TimeBomb.mp3",    // 22
    "music/Break-Torch.mp3",       // 23
    "music/Change-Item.mp3",       // 24
    "music/Change-Star.mp3",       // 25
    "music/Click-Button.mp3",      // 26
    "music/EndMove-Block.mp3",     // 27
    "music/Fly.mp3",               // 28
    "music/Pop-5Move.mp3",         // 29
    "music/Pop-BonusTime.mp3",     // 30
    "music/Pop-Common.mp3",        // 31
    "music/Pop-Complete.mp3",      // 32
    "music/Pop-DailyBonus.mp3",    // 33
    "music/Pop-Failed.mp3",        // 34
    "music/Pop-GetItem.mp3",       // 35
    "music/Pop-Goal.mp3",          // 36
    "music/Pop-Shuffling.mp3",     // 37
    "music/Show-Star.mp3",         // 38
    "music/Star-Rating1.mp3",      // 39
    "music/Star-Rating2.mp3",      // 40
    "music/Star-Rating3.mp3",      // 41
    "music/Swap-Block.mp3",        // 42
    "music/Mouse-Steal.mp3",       // 43
    "music/Mission-Pop.mp3",       // 44
    "music/Mission-Drop.mp3",      // 45
    "music/Mission-Get.mp3",       // 46
};
