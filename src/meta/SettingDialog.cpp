/*
 * Builds the settings popup, ties its two check boxes to SoundManager and can hand over to the
 * rating dialog. The boxes start from the current sound state, and each switch is also given
 * mirrorSwitches() so an existing map can stay in step.
 */
#include "meta/SettingDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include "engine/ui/CheckBox.h"
#include "meta/DialogButtons.h"
#include "meta/LevelSelectScene.h"
#include "meta/RateDailog.h"
#include "pro/ScaledLayer.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

namespace {

constexpr const char* kLayout = "dialog/SettingDlg.csb";

// The map keeps mirrors of the sound switches.
void mirrorSwitches() {
    // Without a level map there is nothing to refresh.
    if (LevelSelectScene::_instance) LevelSelectScene::_instance->setState();
}

} // namespace

SettingDialog* SettingDialog::create() {
    auto* dialog = new SettingDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool SettingDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    engine::Node* root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    musicBox = DialogButtons::bindSoundSwitch(root, "chk_music", pro::SoundManager::isBgMusicOn(),
                                              &pro::SoundManager::toggleBgMusicOn, mirrorSwitches);
    effectBox = DialogButtons::bindSoundSwitch(root, "chk_effect", pro::SoundManager::isEffectsOn(),
                                               &pro::SoundManager::toggleEffectsOn, mirrorSwitches);
    DialogButtons::bind(root, "btn_close", true, [this] { close(); });
    DialogButtons::bind(root, "btnRate", false, [this] { openRating(); });
    return true;
}

void SettingDialog::openRating() {
    // Parent and z-order are read before close(), which may detach this dialog; afterwards only
    // these locals are used. The rating dialog is shown in the same place, and with no parent the
    // popup just closes.
    engine::Node* parent = getParent();
    const int zOrder = getLocalZOrder();
    close();
    if (!parent) return;
    if (RateDailog* rating = RateDailog::create()) rating->show(parent, zOrder);
}
