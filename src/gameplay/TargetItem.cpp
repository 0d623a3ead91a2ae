#include "gameplay/TargetItem.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "pro/Util.h"

#include <algorithm>
#include <string>

void TargetItem::initWithType(TargetId goal, int n, bool hasFailed, engine::Node* node) {
    id = goal;
    count = n;
    failed = hasFailed;
    icon = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(node, "centerCandy"));
    countLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(node, "lbl_count"));
    doneMark = pro::Util::getChildByName(node, "mark_done");
    failMark = pro::Util::getChildByName(node, "mark_fail");
    const int i = int(goal);
    if (icon && i >= 0 && i < kTargetIdCount) {
        const float side = getIconSize().width;
        icon->setSpriteFrame(std::string(kTargetSpriteDir) + gTargetSpriteNames[i]);
        const engine::Size frame = icon->getContentSize();
        if (frame.width > 0 && frame.height > 0)
            icon->setScale(std::min(side / frame.width, side / frame.height));
    }
    updateState();
}

void TargetItem::setCount(int n) {
    count = n;
    updateState();
}

void TargetItem::updateState() {
    const bool done = !failed && count < 1;
    if (failMark) failMark->setVisible(failed);
    if (doneMark) doneMark->setVisible(done);
    if (!countLabel) return;
    countLabel->setVisible(!failed && !done);
    if (!failed && !done) countLabel->setString(std::to_string(count));
}

engine::Size TargetItem::getIconSize() const {
    if (!icon) return engine::Size();
    const engine::Size shown = pro::Util::getRealSize(icon);
    const float side = std::max(shown.width, shown.height);
    return engine::Size(side, side);
}
