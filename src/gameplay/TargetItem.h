#pragma once

#include "engine/base/Size.h"
#include "level/Vocabulary.h"

namespace engine {
class Node;
class Sprite;
class Text;
} // namespace engine

// One goal icon of a layout: its picture, the count still to collect and the done or failed mark.
// A plain object driving the nodes "centerCandy", "lbl_count", "mark_done" and "mark_fail" of its
// node; the goal bar and the level dialogs use it.
class TargetItem {
public:
    void initWithType(TargetId id, int count, bool failed, engine::Node* node);
    void setCount(int count);
    // Failed: only the failed mark. Otherwise the count while above 0, else the done mark.
    void updateState();
    // A square of the larger side of the icon as shown.
    engine::Size getIconSize() const;

    TargetId id = TargetId::None;
    int count = 0;
    bool failed = false;
    engine::Sprite* icon = nullptr;
    engine::Text* countLabel = nullptr;
    engine::Node* doneMark = nullptr;
    engine::Node* failMark = nullptr;
};
