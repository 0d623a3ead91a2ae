/*
 * Shows one daily bonus day from a loaded layout. The create call only finds the widgets; the
 * owner then sets type, amount, day and claimed and must call updateState to display them.
 * Claiming updates the display itself.
 */
#include "meta/BonusNode.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "pro/Util.h"

#include <string>

const char* const BonusNode::bnSpriteNames[kTypeCount] = {
    "images/plist/UI/lobby_img_coin.png", "images/plist/img_atlas2/Item_1.png",
    "images/plist/img_atlas2/Item_2.png", "images/plist/img_atlas2/Item_line.png",
    "images/plist/img_atlas2/Item_3.png",
};

namespace {

constexpr const char* kLayout = "dialog/DailyBonusNode.csb";
constexpr const char* kClaimParticles = "effect/particle/particle_star_win.plist";

} // namespace

BonusNode* BonusNode::create() {
    auto* node = new BonusNode();
    return engine::autoreleaseIf(node, node->init());
}

bool BonusNode::init() {
    if (!Node::init()) return false;
    engine::Node* root = pro::Util::loadCsb(kLayout);
    addChild(root);
    icon = dynamic_cast<engine::ImageView*>(pro::Util::getChildByName(root, "icon_daily"));
    countLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_count"));
    dayLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_day"));
    checkMark = pro::Util::getChildByName(root, "icon_yes");
    return true;
}

// Safe to repeat after each field change. Widgets missing from the layout are skipped, and a type
// outside 0..4 leaves the icon's present picture in place.
void BonusNode::updateState() {
    if (icon && type >= 0 && type < kTypeCount) icon->setPicture(bnSpriteNames[type]);
    if (countLabel) countLabel->setString("x " + std::to_string(amount));
    if (dayLabel) dayLabel->setString("Day " + std::to_string(day));
    if (checkMark) checkMark->setVisible(claimed);
}

void BonusNode::claim() {
    // The burst is optional: if its file can't be loaded, the day is still marked. It sits at
    // order 1, above the layout added at the default order, and removes itself when finished.
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create(kClaimParticles)) {
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, 1);
    }
    claimed = true;
    updateState();
}
