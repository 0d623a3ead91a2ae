#pragma once

#include "level/ILevelFactory.h"

// Creates plain levels.
class LevelFactory : public pro::ILevelFactory {
public:
    Level* createLevel() override;
};
