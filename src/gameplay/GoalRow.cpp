/*
 * Lays out and fills the goal icons under a dialog's root, skipping nodes the layout lacks.
 */
#include "gameplay/GoalRow.h"

#include "engine/scene/Node.h"
#include "gameplay/TargetItem.h"
#include "level/Level.h"
#include "pro/Util.h"

#include <string>

void GoalRow::fill(engine::Node* root, const Level& level, const std::function<GoalState(int)>& state,
                   TargetItem* items) {
    engine::Node* box = pro::Util::getChildByName(root, "TargetNodeBox");
    if (!box) return;
    const int used = level.info.targetCount;
    for (int i = 0; i < LevelInfo::kMaxTargets; ++i) {
        engine::Node* node = pro::Util::getChildByName(box, "Target" + std::to_string(i + 1));
        if (!node) continue;
        if (i >= used) {
            node->setVisible(false);
            continue;
        }
        // Centres the used goals around x = 0: two sit at -40 and 40, three at -80, 0 and 80.
        node->setPositionX((float(i) + 0.5f - float(used) / 2.0f) * kSpacing);
        const GoalState goal = state(i);
        TargetItem scratch;
        // Without items the icon is set up through a temporary that goes at the end of the pass.
        TargetItem& item = items ? items[i] : scratch;
        item.initWithType(level.info.targets[i].id, goal.count, goal.failed, node);
    }
}
