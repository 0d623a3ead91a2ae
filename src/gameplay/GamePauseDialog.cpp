/*
 * Builds the pause menu from its layout and connects its three buttons and two sound switches. The
 * switches act on the sound manager directly and need nothing from the caller, while continuing
 * and leaving are left to the listeners set after create. The dialog itself changes no play state,
 * so resuming the level is up to those listeners.
 */
#include "gameplay/GamePauseDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "gameplay/LevelDialogButtons.h"
#include "meta/DialogButtons.h"
#include "meta/LevelSelectScene.h"
#include "pro/ScaledLayer.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

namespace {

constexpr const char* kLayout = "dialog/PauseDlg.csb";

} // namespace

GamePauseDialog* GamePauseDialog::create() {
    auto* dialog = new GamePauseDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool GamePauseDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    closeOnBack = true;
    engine::Node* root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    returnButton = LevelDialogButtons::find(root, "btnReturn");
    continueButton = LevelDialogButtons::find(root, "btnContinue");
    closeButton = LevelDialogButtons::find(root, "btn_close");
    LevelDialogButtons::bindClose(closeButton, this);
    // The map under the level keeps mirrors of the switches.
    auto mirror = [] {
        // A level can run with no map instance; flipping a switch then has no mirror to refresh.
        if (LevelSelectScene::_instance) LevelSelectScene::_instance->setState();
    };
    // Each switch starts from the stored setting and is given the matching toggle function, so the
    // state query and the toggle must belong to the same sound channel.
    musicCheck = DialogButtons::bindSoundSwitch(root, "chk_music", pro::SoundManager::isBgMusicOn(),
                                                &pro::SoundManager::toggleBgMusicOn, mirror);
    effectCheck = DialogButtons::bindSoundSwitch(root, "chk_effect", pro::SoundManager::isEffectsOn(),
                                                 &pro::SoundManager::toggleEffectsOn, mirror);
    return true;
}

// Despite the name, this is wired to the continue button and does not restart the level;
// createPauseDialog passes its resume callback here.
void GamePauseDialog::setOnRetryListener(std::function<void()> listener) {
    LevelDialogButtons::bindListener(continueButton, this, std::move(listener));
}

void GamePauseDialog::setOnQuitListener(std::function<void()> listener) {
    LevelDialogButtons::bindListener(returnButton, this, std::move(listener));
}
