#pragma once

class Level;

namespace pro {

// Makes the level objects the level manager hands out.
class ILevelFactory {
public:
    virtual ~ILevelFactory() = default;
    // A new level, not yet initialised; the caller owns it.
    virtual Level* createLevel() = 0;
};

} // namespace pro
