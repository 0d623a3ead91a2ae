/*
 * Shows the level's goals at the start of play and sets up the popup to close itself. init loads
 * the layout that initWithLevel then fills, so they are called in that order.
 */
#include "gameplay/LevelTaskDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "gameplay/TargetItem.h"
#include "level/Level.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

#include <string>

namespace {

constexpr const char* kLayout = "dialog/LevelTaskDlg.csb";

} // namespace

LevelTaskDialog* LevelTaskDialog::create() {
    auto* dialog = new LevelTaskDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool LevelTaskDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    // The popup base class does the closing; these two fields only ask for it.
    autoClose = true;
    autoCloseDelay = kShowTime;
    _root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, _root);
    return true;
}

void LevelTaskDialog::initWithLevel(Level* level) {
    engine::Node* box = pro::Util::getChildByName(_root, "targetBoxNode");
    if (!box || !level) return;
    const int used = level->info.targetCount;
    for (int i = 0; i < LevelInfo::kMaxTargets; ++i) {
        engine::Node* node = pro::Util::getChildByName(box, "task" + std::to_string(i + 1));
        if (!node) continue;
        if (i >= used) {
            // Nodes beyond the level's goal count are hidden, as the layout holds places for the
            // maximum.
            node->setVisible(false);
            continue;
        }
        TargetItem item;
        item.initWithType(level->info.targets[i].id, level->info.targets[i].count, false, node);
        // Two goals keep the layout's x and share y = 0; a single goal also gets x = 0, which puts
        // it at the box's centre.
        if (used <= 2) node->setPositionY(0.0f);
        if (used == 1) node->setPositionX(0.0f);
    }
}
