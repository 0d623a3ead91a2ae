#pragma once

#include "engine/base/Size.h"
#include "level/Vocabulary.h"

namespace engine {
class Node;
class Sprite;
class Text;
} // namespace engine

// One goal icon with its count and its done or failed mark, over nodes of a layout.
class TargetItem {
public:
    void initWithType(TargetId id, int count, bool failed, engine::Node* node);
    void setCount(int count);
    void updateState();
    engine::Size getIconSize() const;

    TargetId id = TargetId::None;
    int count = 0;
    bool failed = false;
    engine::Sprite* icon = nullptr;
    engine::Text* countLabel = nullptr;
    engine::Node* doneMark = nullptr;
    engine::Node* failMark = nullptr;
};
