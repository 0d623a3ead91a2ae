#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen: covers the design area, positioned by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // The name used when reporting scene changes: the scene's own name, or if that is empty the
    // name of its first child (the game's scenes hold one named layer).
    std::string getDisplayName() const;

protected:
    Scene() = default;
};

} // namespace engine
