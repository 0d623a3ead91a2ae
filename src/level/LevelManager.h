#pragma once

#include <rapidjson/document.h>

#include "level/ILevelFactory.h"

class Level;

namespace pro {

// Knows how many levels exist, makes levels through its factory and keeps the one being played.
// A process-wide singleton; deleting it (at exit) destroys the current level and the factory.
class LevelManager {
public:
    static LevelManager* getInstance();
    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // Takes ownership of factory and loads the level list at path.
    void init(ILevelFactory* factory, const char* path);
    // Reads the level list; levelCount is the size of its "levels" array, 0 when the file is
    // missing, malformed or has no such array.
    void load(const char* path);
    // A new level for index i (0-based), or null when i is out of range, there is no factory or the
    // level file cannot be read; the caller owns the result.
    Level* getLevel(int i);
    // Restarts the current level when it has this number, otherwise replaces it by a new one.
    bool setCurrentLevel(int number);
    // Replaces the current level by the next one; false (keeping the current one) on the last level.
    bool gotoNextLevel();

    int levelCount = 0;
    // Owned; the level the next game plays: the gameplay scene hands it to its game, and the board
    // and candies reach it only through that game's context.
    Level* currentLevel = nullptr;
    rapidjson::Document levelList;
    ILevelFactory* factory = nullptr;

private:
    LevelManager() = default;
    void replaceCurrentLevel(int index);

    static LevelManager* _instance;
};

} // namespace pro
