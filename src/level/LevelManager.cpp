/*
 * Keeps the level list and the level being played. init() takes over the factory and loads the
 * list; getLevel() then builds levels from it on demand. Positions in the list count from 0, level
 * numbers from 1.
 */
#include "level/LevelManager.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "level/Level.h"
#include "level/LevelJson.h"

namespace pro {

LevelManager* LevelManager::_instance = nullptr;

LevelManager* LevelManager::getInstance() {
    if (!_instance) _instance = new LevelManager();
    return _instance;
}

LevelManager::~LevelManager() {
    // Lets a later getInstance() create a new manager instead of returning a dangling pointer.
    if (_instance == this) _instance = nullptr;
    delete currentLevel;
    delete factory;
}

void LevelManager::init(ILevelFactory* newFactory, const char* path) {
    // Passing the current factory again must not delete it, since it stays in use.
    if (factory != newFactory) delete factory;
    factory = newFactory;
    load(path);
}

void LevelManager::load(const char* path) {
    levelCount = 0;
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    levelList.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (levelList.HasParseError() || !levelList.IsObject()) {
        engine::log("level list \"%s\" is missing or not a JSON object: no levels", path);
        // Leaves a valid empty object in place of the failed parse result.
        levelList.SetObject();
        return;
    }
    const rapidjson::Value* levels = levelJson::find(levelList, "levels");
    if (!levels || !levels->IsArray()) {
        engine::log("level list \"%s\" has no \"levels\" array: no levels", path);
        return;
    }
    levelCount = int(levels->Size());
}

Level* LevelManager::getLevel(int i) {
    if (i < 0 || i >= levelCount || !factory) return nullptr;
    Level* level = factory->createLevel();
    // A levelCount above 0 implies that "levels" is an array, so the lookup is valid here.
    if (level && !level->init(i + 1, levelList["levels"][rapidjson::SizeType(i)])) {
        delete level;
        return nullptr;
    }
    return level;
}

void LevelManager::replaceCurrentLevel(int index) {
    // The old level goes first, so a failed load leaves currentLevel null.
    delete currentLevel;
    currentLevel = getLevel(index);
}

bool LevelManager::setCurrentLevel(int number) {
    if (currentLevel && currentLevel->getIndex() == number) {
        currentLevel->reset();
        return true;
    }
    replaceCurrentLevel(number - 1);
    return currentLevel != nullptr;
}

bool LevelManager::gotoNextLevel() {
    if (!currentLevel || currentLevel->getIndex() >= levelCount) return false;
    // The current number is also the next level's position: from level 5, position 5 loads level
    // 6.
    replaceCurrentLevel(currentLevel->getIndex());
    return currentLevel != nullptr;
}

} // namespace pro
