#pragma once

#include "engine/platform/Application.h"

// Stands in for the game until its start-up scenes exist: runs one empty scene named "EmptyScene".
class EmptyApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
};
