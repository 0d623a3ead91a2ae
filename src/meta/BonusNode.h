#pragma once

#include "engine/scene/Node.h"

namespace engine {
class ImageView;
class Text;
} // namespace engine

// One day of the daily bonus: its reward icon and amount, the day number and a check mark once
// collected.
class BonusNode : public engine::Node {
public:
    static constexpr int kTypeCount = 5;
    // Reward icon by type: 0 gold, 1..4 the boosters.
    static const char* const bnSpriteNames[kTypeCount];

    static BonusNode* create();
    bool init() override;

    void updateState();
    // Marks the day collected, with a burst of stars.
    void claim();

    engine::ImageView* icon = nullptr;
    engine::Text* countLabel = nullptr;
    engine::Text* dayLabel = nullptr;
    engine::Node* checkMark = nullptr;
    int type = 0;
    int amount = 1;
    bool claimed = false;
    int day = 0;

protected:
    BonusNode() = default;
};
