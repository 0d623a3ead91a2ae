#pragma once

#include <functional>

#include "level/Vocabulary.h"

namespace engine {
class Button;
class Node;
class Sprite;
class TextBMFont;
} // namespace engine

// One booster button of the bottom bar: the booster's picture, its stock and the mark shown while
// it is in use. A plain object over nodes of the scene's layout; the scene holds four by value.
class BoosterItem {
public:
    // Looks up "btn" under node and "icon", "selected", "lbl_count" inside it, shows the table's
    // picture of type and the stock.
    void initWithType(BoosterType type, engine::Node* node);
    // The count label shows the stored stock of the booster.
    void refresh();
    // What a tap on the button does: asks canUse, then onClick with whether the booster is being
    // selected (the mark is hidden) or let go; the mark follows when onClick agrees.
    void onTap();
    bool isSelected() const;
    void setSelected(bool selected);

    BoosterType type = BoosterType::None;
    engine::Button* button = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Node* selectedMark = nullptr;
    engine::TextBMFont* countLabel = nullptr;
    std::function<bool(BoosterItem*)> canUse;
    std::function<bool(BoosterItem*, bool select)> onClick;
};
