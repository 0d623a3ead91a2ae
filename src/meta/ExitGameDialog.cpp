/*
 * Builds the leave-game popup and wires its buttons, all with the click sound. btn_close and
 * btnReturn both just close it; btnHome hands over to the quitGame hook, so the actual quitting is
 * not done here. A button the layout lacks is skipped by bind().
 */
#include "meta/ExitGameDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include "meta/DialogButtons.h"
#include "meta/MetaHooks.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

namespace {

constexpr const char* kLayout = "dialog/ExitGameDlg.csb";

} // namespace

ExitGameDialog* ExitGameDialog::create() {
    auto* dialog = new ExitGameDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool ExitGameDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    engine::Node* root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    DialogButtons::bind(root, "btn_close", true, [this] { close(); });
    DialogButtons::bind(root, "btnReturn", true, [this] { close(); });
    DialogButtons::bind(root, "btnHome", true, [] { MetaHooks::call(MetaHooks::quitGame); });
    return true;
}
