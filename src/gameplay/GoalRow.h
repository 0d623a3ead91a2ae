#pragma once

#include <functional>

class Level;
class TargetItem;

namespace engine {
class Node;
}

// The row of goal icons of the level, win and lose dialogs: "TargetNodeBox" with "Target1" to
// "Target4". The level's used goals sit centred, 80 units apart; the other nodes are hidden.
class GoalRow {
public:
    static constexpr float kSpacing = 80.0f;

    struct GoalState {
        int count = 0;
        bool failed = false;
    };

    // Fills the row below root; state(i) says what goal i shows. items (4 of them) keeps the goal
    // icons when the dialog updates them later; null when it does not.
    static void fill(engine::Node* root, const Level& level, const std::function<GoalState(int)>& state,
                     TargetItem* items = nullptr);
};
