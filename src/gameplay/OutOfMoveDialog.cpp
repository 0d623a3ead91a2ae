/*
 * Runs the offer to continue an attempt for gold or a rewarded video, or to give it up. Both ways
 * of continuing end in grantMoves, which closes the dialog and calls the continue listener; giving
 * up runs through the close button's handler. The shared flag _decided lets just one of these
 * outcomes happen. The video reward arrives through a static bridge listener that looks the dialog
 * up by _instance rather than holding a pointer to it.
 */
#include "gameplay/OutOfMoveDialog.h"

#include "bridge/GGBridge.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/platform/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelDialogButtons.h"
#include "meta/DialogButtons.h"
#include "meta/GameData.h"
#include "pro/ScaledLayer.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

#include <string>

OutOfMoveDialog* OutOfMoveDialog::_instance = nullptr;

namespace {

constexpr const char* kLayout = "dialog/OutOfMoveDlg.csb";

} // namespace

OutOfMoveDialog* OutOfMoveDialog::create() {
    auto* dialog = new OutOfMoveDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

OutOfMoveDialog::~OutOfMoveDialog() {
    // The pointer is cleared just when it still names this dialog, so destroying an older dialog
    // cannot unregister a newer one.
    if (_instance == this) _instance = nullptr;
}

bool OutOfMoveDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    _instance = this;
    engine::Node* root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    continueButton = LevelDialogButtons::find(root, "btn_continue");
    videoButton = LevelDialogButtons::find(root, "btn_playon_move");
    closeButton = LevelDialogButtons::find(root, "btn_close");
    // The layout position is remembered here, before setVideoOffered can move the button.
    if (continueButton) _continueY = continueButton->getPositionY();
    goldLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_totalGold"));
    // The price text is expected as the button's first child; if that child is not a text, the
    // layout's own caption stays.
    if (continueButton && !continueButton->getChildren().empty())
        if (auto* price = dynamic_cast<engine::Text*>(continueButton->getChildren().front()))
            price->setString(std::to_string(kContinueGold) + " Continue!");
    DialogButtons::bind(continueButton, true, [this] { continueWithGold(); });
    if (videoButton)
        videoButton->addClickEventListener([](engine::Widget*) {
            pro::SoundManager::playEffectSound(DialogButtons::kClickSound);
            GGBridge::showRewardVideoAds(GGBridge::kRewardVideoMove5);
        });
    // The host's reward reaches the open offer through the bridge, on the main thread.
    GGBridge::rewardedMove5Listener = [] {
        if (_instance) _instance->onVideoAdsRewardedMove5();
    };
    updateGold();
    return true;
}

void OutOfMoveDialog::setOnContinueListener(std::function<void(int)> listener) {
    continueListener = std::move(listener);
}

void OutOfMoveDialog::setOnQuitListener(std::function<void()> listener) {
    if (!closeButton) return;
    if (!listener) {
        closeButton->addClickEventListener(nullptr);
        return;
    }
    // The flag is set before close and listener run, so a second tap, or a reward that arrives
    // while the dialog is closing, finds the choice already made.
    DialogButtons::bind(closeButton, true, [this, listener = std::move(listener)] {
        if (_decided) return;
        _decided = true;
        close();
        listener();
    });
}

void OutOfMoveDialog::setVideoOffered(bool offered) {
    if (!videoButton) return;
    videoButton->setVisible(offered);
    // Both positions are computed from the saved _continueY, not from the button's current place,
    // so repeated calls do not make it drift. With the gold button at 100 and the video button at
    // 200, hiding the video puts the gold button at 150.
    if (continueButton)
        continueButton->setPositionY(offered ? _continueY
                                             : (_continueY + videoButton->getPositionY()) / 2.0f);
}

void OutOfMoveDialog::updateGold() {
    if (goldLabel) goldLabel->setString(std::to_string(GameData::getInstance()->getTotalGold()));
}

void OutOfMoveDialog::continueWithGold() {
    // This check comes before the payment: grantMoves has the same one, but by then a second tap
    // would already have taken the gold.
    if (_decided) return;
    GameData* data = GameData::getInstance();
    const int gold = data->getTotalGold();
    // Exactly 250 gold is enough and leaves 0; 249 changes nothing and the offer stays open.
    if (gold < kContinueGold) return;
    data->setTotalGold(gold - kContinueGold);
    updateGold();
    grantMoves();
}

void OutOfMoveDialog::onVideoAdsRewardedMove5() {
    // The dialog named by _instance on the main thread, not this pointer: by then this dialog may
    // be gone.
    engine::Director::getInstance().getScheduler().performFunctionInMainThread([] {
        if (_instance) _instance->grantMoves();
    });
}

void OutOfMoveDialog::grantMoves() {
    // A reward that comes after the player has quit or paid is dropped here, so no attempt gets
    // its moves twice from one dialog.
    if (_decided) return;
    _decided = true;
    close();
    if (continueListener) continueListener(kContinueMoves);
}

void OutOfMoveDialog::onClose() {
    // The bridge listener is shared, so just the dialog named by _instance may remove it; another
    // one closing late leaves it in place.
    if (_instance == this) GGBridge::rewardedMove5Listener = nullptr;
    Popup::onClose();
}
