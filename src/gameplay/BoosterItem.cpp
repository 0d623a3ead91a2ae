/*
 * Binds a booster's picture, stock and selection mark to nodes of a layout and passes taps on to
 * the owner's callbacks. Nodes that are not found stay null and their part is skipped.
 */
#include "gameplay/BoosterItem.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "gameplay/BoosterManager.h"
#include "meta/GameData.h"
#include "pro/Util.h"

void BoosterItem::initWithType(BoosterType booster, engine::Node* node) {
    type = booster;
    button = dynamic_cast<engine::Button*>(pro::Util::getChildByName(node, "btn"));
    icon = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(button, "icon"));
    selectedMark = pro::Util::getChildByName(button, "selected");
    countLabel = dynamic_cast<engine::TextBMFont*>(pro::Util::getChildByName(button, "lbl_count"));
    // Whatever the layout's icon is, the bar shows the table's booster in this slot.
    const char* picture = BoosterManager::getInstance()->getItemImageFilename(type);
    if (icon && *picture) icon->setSpriteFrame(picture);
    // The callback holds a bare this, so the item must stay at its address for as long as the
    // button can be tapped.
    if (button) button->addClickEventListener([this](engine::Widget*) { onTap(); });
    refresh();
}

void BoosterItem::refresh() {
    const int i = int(type);
    if (!countLabel || i < 0 || i >= kBoosterTypeCount) return;
    countLabel->setString(pro::Util::getString(GameData::getInstance()->boosterCounts[i]));
}

bool BoosterItem::isSelected() const {
    return selectedMark && selectedMark->isVisible();
}

void BoosterItem::setSelected(bool selected) {
    if (selectedMark) selectedMark->setVisible(selected);
}

void BoosterItem::onTap() {
    // An unset canUse allows the tap, but an unset onClick leaves the mark as it was.
    if (canUse && !canUse(this)) return;
    const bool select = !isSelected();
    if (onClick && onClick(this, select)) setSelected(select);
}
