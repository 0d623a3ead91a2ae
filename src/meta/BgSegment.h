#pragma once

#include "engine/base/RefPtr.h"
#include "engine/layout/Timeline.h"
#include "meta/LevelButton.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
class Widget;
} // namespace engine

// One recycled piece of the map's road: its level buttons, bottom to top, and its animated
// decorations. The map moves pieces from one end of the road to the other as the player scrolls
// and renumbers their buttons from firstLevel.
class BgSegment {
public:
    struct Animation {
        engine::Node* node;
        engine::RefPtr<engine::Timeline> timeline;
    };

    // Every button's click goes to onClick.
    BgSegment(int index, engine::Node* node, const std::function<void(engine::Widget*)>& onClick);

    // Renumbers the buttons when firstLevel changed (or always, when forced) and restarts the
    // decorations that stand still.
    void refresh(bool force);
    int buttonCount() const { return int(buttons.size()); }
    // Height on the road (content height times y scale).
    float height() const;

    int index = 0;
    int shownFirstLevel = 0;
    int firstLevel = 0;
    engine::Node* node = nullptr;
    std::vector<LevelButton> buttons;
    std::vector<Animation> animations;
};
