/*
 * Finds the parts of one level button below its node and sets them to show a given level.
 * setLevel() can be called again with another level, and it sets the visibility of each part it
 * finds, so nothing of the earlier level stays on show. Parts not found are null and skipped.
 */
#include "meta/LevelButton.h"

#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "level/LevelManager.h"
#include "meta/GameData.h"
#include "pro/Util.h"

#include <string>

LevelButton::LevelButton(engine::Node* node) : node(node) {
    button = dynamic_cast<engine::Widget*>(pro::Util::getChildByName(node, "btn"));
    label = dynamic_cast<engine::TextBMFont*>(pro::Util::getChildByName(node, "lbl_level"));
    for (int i = 0; i < 3; ++i)
        stars[i] = pro::Util::getChildByName(node, "star" + std::to_string(i + 1));
}

void LevelButton::setLevel(int level) {
    if (level < 1 || level > pro::LevelManager::getInstance()->levelCount) {
        node->setVisible(false);
        return;
    }
    GameData* data = GameData::getInstance();
    const bool unlocked = level <= data->topLevel;
    const int starCount = unlocked ? data->getLevelStar(level) : 0;
    node->setVisible(true);
    if (button) {
        button->setVisible(true);
        button->setEnabled(unlocked);
        button->setBright(unlocked);
        // onSelectLevel() reads the tapped level from this tag. A locked button is disabled
        // instead.
        if (unlocked) button->setTag(level);
    }
    if (label) {
        label->setVisible(unlocked);
        label->setString(std::to_string(level));
    }
    // Two stars light stars[0] and stars[1], as 2 > 0 and 2 > 1 but not 2 > 2.
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->setVisible(unlocked && starCount > i);
}

int LevelButton::getLevel() const {
    return button ? button->getTag() : 0;
}
