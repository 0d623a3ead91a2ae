/*
 * Builds the coin-bonus popup from its layout, hung below a scaled root, and looks up its two
 * buttons. A name that is not found, or is not a Widget, leaves that pointer null, so test it
 * before use.
 */
#include "meta/CoinBonusDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include "engine/ui/Widget.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

CoinBonusDialog* CoinBonusDialog::create() {
    auto* dialog = new CoinBonusDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool CoinBonusDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    engine::Node* root = pro::Util::loadCsb("dialog/CoinBonusDlg.csb");
    pro::ScaledLayer::addRootChild(this, root);
    closeButton = dynamic_cast<engine::Widget*>(pro::Util::getChildByName(root, "btn_close"));
    getButton = dynamic_cast<engine::Widget*>(pro::Util::getChildByName(root, "btn_get"));
    return true;
}
