/*
 * Shows the picture and explanation of one booster in a popup and remembers the latest such popup
 * in a static pointer. The create call loads the layout, and initWithType then fills it for the
 * chosen booster. The pointer is set at the end of init and cleared on close or destruction.
 */
#include "meta/BoosterExplainDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "pro/Util.h"

const char* const BoosterExplainDialog::beSpriteNames[kBoosterTypeCount] = {
    "",
    "images/plist/img_atlas2/Item_1_1.png",
    "images/plist/img_atlas2/Item_2_1.png",
    "images/plist/img_atlas2/Item_4_1.png",
    "images/plist/img_atlas2/Item_3_1.png",
};

const char* const BoosterExplainDialog::beLabelNames[kBoosterTypeCount] = {
    "",
    "The pickax can remove a block.",
    "The Cross Bomb will remove the\n \tblocks on the line you choose.",
    "The Bomb will remove neighbor\n \tblocks.",
    "The Rainbow Bomb will remove\n \tall the blocks of the color\n \tyou chosen from the field.",
};

// Doesn't own the dialog; null while none is registered.
BoosterExplainDialog* BoosterExplainDialog::_instance = nullptr;

BoosterExplainDialog* BoosterExplainDialog::create() {
    auto* dialog = new BoosterExplainDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

BoosterExplainDialog::~BoosterExplainDialog() {
    // The comparison matters when a newer dialog has registered itself: destroying the older one
    // must not erase that pointer.
    if (_instance == this) _instance = nullptr;
}

bool BoosterExplainDialog::init() {
    if (!initWithMask(false, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    passThroughEnabled = true;
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // Covers the whole window from its origin, using the size at creation time.
    passThroughRect = engine::Rect(0.0f, 0.0f, screen.width, screen.height);
    type = BoosterType::Breaker;
    _root = pro::Util::loadCsb("dialog/BoosterExplainDlg.csb");
    addChild(_root);
    _instance = this;
    return true;
}

void BoosterExplainDialog::initWithType(BoosterType booster) {
    type = booster;
    // An out-of-range value selects row 0, so both tables are read within bounds.
    const int i = int(booster) >= 0 && int(booster) < kBoosterTypeCount ? int(booster) : 0;
    if (auto* picture = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(_root, "eSprite")))
        picture->setSpriteFrame(beSpriteNames[i]);
    if (auto* text = dynamic_cast<engine::Text*>(pro::Util::getChildByName(_root, "eLabel")))
        text->setString(beLabelNames[i]);
}

void BoosterExplainDialog::close(engine::FiniteTimeAction* action) {
    // Cleared before the base class closes the popup, so readers of the pointer stop seeing this
    // dialog even if it is destroyed only later.
    _instance = nullptr;
    Popup::close(action);
}
