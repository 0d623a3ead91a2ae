#pragma once

#include "level/CandyKind.h"
#include "pro/IntVec2.h"

class Board;
class Cell;
class CandySprite;
class Level;
class SpawnManager;

// The spawner of a source cell: it makes the level's next candy one step outside the cell, on the
// side its candies come from, and spreads a burst of spawns 0.13 s apart.
class CandySource {
public:
    static constexpr float kSpawnSpacing = 0.13f;

    CandySource() = default;
    void initWithCell(Cell* cell, Board* board, Level* level);
    // spawnPos from the cell's current gravity.
    void resetPos();
    void update(float dt);
    // A new candy shown at spawnPos; delayOut receives the delay its fall must wait. Null (and no
    // delay added) when the level makes nothing.
    CandySprite* spawnNewCandy(float& delayOut);
    CandyKind getNextKind();

    Board* board = nullptr;
    Cell* cell = nullptr;
    Level* level = nullptr;
    SpawnManager* factory = nullptr;
    pro::IntVec2 spawnPos;
    float delay = 0.0f;
};
