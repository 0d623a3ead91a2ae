/*
 * Shows one goal by driving the picture, count and marks found under a given node. initWithType
 * looks up the nodes, fits the picture and draws the first state; setCount then changes the number
 * and redraws through updateState. A missing node is skipped.
 */
#include "gameplay/TargetItem.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "pro/Util.h"

namespace {

float largerSide(engine::Node* node) {
    const engine::Size shown = pro::Util::getRealSize(node);
    return std::max(shown.width, shown.height);
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

void TargetItem::initWithType(TargetId targetId, int targetCount, bool isFailed, engine::Node* node) {
    id = targetId;
    count = targetCount;
    failed = isFailed;
    icon = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(node, "centerCandy"));
    countLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(node, "lbl_count"));
    doneMark = pro::Util::getChildByName(node, "mark_done");
    failMark = pro::Util::getChildByName(node, "mark_fail");
    const int index = int(id);
    if (icon && index >= 0 && index < kTargetIdCount) {
        // The new picture fits the square the layout gave the icon, keeping its proportions.
        const float side = largerSide(icon);
        // The side had to be measured before this, because the new frame changes the size. For a
        // side of 60 and a picture of 120 by 80, the scale is min(0.5, 0.75) = 0.5, giving 60 by
        // 40.
        icon->setSpriteFrame(std::string(kTargetSpriteDir) + gTargetSpriteNames[index]);
        const engine::Size size = icon->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f)
            icon->setScale(std::min(side / size.width, side / size.height));
    }
    updateState();
}

void TargetItem::setCount(int n) {
    count = n;
    updateState();
}

void TargetItem::updateState() {
    // At most one of the three nodes is visible: failure wins over the count, and a count of 0 or
    // less means done.
    show(failMark, failed);
    show(doneMark, !failed && count < 1);
    show(countLabel, !failed && count >= 1);
    if (countLabel && count >= 1) countLabel->setString(std::to_string(count));
}

engine::Size TargetItem::getIconSize() const {
    if (!icon) return {};
    const float side = largerSide(icon);
    return {side, side};
}
