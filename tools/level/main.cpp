// gleamseeker-level: converts levels to Tiled maps and back, and checks that a level can be played.
#include <cstdio>

#include "LevelTool.h"

int main(int argc, char** argv) {
    return LevelTool(stdout, stderr).run({argv + 1, argv + argc});
}
