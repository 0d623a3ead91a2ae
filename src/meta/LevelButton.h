#pragma once

namespace engine {
class Node;
class TextBMFont;
class Widget;
} // namespace engine

// One level button of the map: the button, its number and its three stars, all children of one
// node of a road piece. The button's tag holds the level it shows.
class LevelButton {
public:
    // node holds "btn", "lbl_level" and "star1".."star3".
    explicit LevelButton(engine::Node* node);

    // Hidden outside the level list; locked (no number, no stars, no taps) above the top level.
    void setLevel(int level);
    int getLevel() const;

    engine::Node* node = nullptr;
    engine::Widget* button = nullptr;
    engine::TextBMFont* label = nullptr;
    engine::Node* stars[3] = {};
};
