/*
 * Allocates a plain Level, which the caller must initialise and delete.
 */
#include "level/LevelFactory.h"

#include "level/Level.h"

Level* LevelFactory::createLevel() {
    return new Level();
}
