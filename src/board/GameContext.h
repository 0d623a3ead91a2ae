#pragma once

#include "board/GameState.h"
#include "pro/SoundSink.h"

class Level;
class SpawnManager;

namespace pro {
class RulesRandom;
}

// Everything one game in play reaches, so that several games can run in one process: the board,
// its candies and the playing layer find these through the board (or the candy's board) instead
// of process-wide objects. The game that owns the context fills it before its boards are built;
// the level, the factory, the generator and the sound sink are not owned.
class GameContext {
public:
    // The level being played.
    Level* level = nullptr;
    // The factory of the game's candies, effects and score labels, with their pools.
    SpawnManager* spawner = nullptr;
    // Every random choice of the rules draws from it, in the order the rules make them.
    pro::RulesRandom* random = nullptr;
    // Where the sound effects of the board and its candies go.
    pro::SoundSink* sound = nullptr;
    // The phase of the level.
    GameState state;
    // A fresh explosion id; ids only tell the waves of one game apart.
    int generateUid() { return ++lastUid; }

    // The last explosion id handed out.
    int lastUid = 0;
    // Lava candies destroyed since the last turn's spread (a turn that destroyed some does not
    // spread).
    int lavaExploded = 0;
};
