#pragma once

#include "pro/Popup.h"

class Level;

// The goals of the level, shown as play starts; it closes by itself a second after it has appeared.
class LevelTaskDialog : public pro::Popup {
public:
    static constexpr float kShowTime = 1.0f;

    static LevelTaskDialog* create();
    bool init() override;
    // Shows the level's goals in "targetBoxNode": one or two sit on the box's middle line, one at
    // its centre; three or four keep the layout's places.
    void initWithLevel(Level* level);

protected:
    LevelTaskDialog() = default;

private:
    engine::Node* _root = nullptr;
};
