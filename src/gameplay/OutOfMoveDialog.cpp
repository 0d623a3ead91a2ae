/*
 * Runs the offer of more moves from its opening to a single outcome. Gold and video both end in
 * grantMoves, and the close button ends in the quit listener; _decided, shared by all three, lets
 * only the first of them through. A video reward arrives without a dialog pointer, so it finds its
 * target through _instance, which init sets and the destructor clears. init must run before the
 * other methods, since it finds the widgets they work on.
 */
#include "gameplay/OutOfMoveDialog.h"

#include "bridge/GGBridge.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/platform/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GoalRow.h"
#include "gameplay/LevelDialogButtons.h"
#include "level/Level.h"
#include "meta/DialogButtons.h"
#include "meta/GameData.h"
#include "pro/ScaledLayer.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

#include <string>

OutOfMoveDialog* OutOfMoveDialog::_instance = nullptr;

namespace {

constexpr const char* kLayout = "dialog/OutOfMoveDlg.csb";
// The refusal pops in so a second tap is seen to be answered too.
constexpr float kRefusalPop = 1.15f;
// One way; the whole pop, up and back, takes 0.2 seconds.
constexpr float kRefusalPopTime = 0.1f;

} // namespace

OutOfMoveDialog* OutOfMoveDialog::create() {
    auto* dialog = new OutOfMoveDialog();
    return engine::autoreleaseIf(dialog, dialog->init());
}

OutOfMoveDialog::~OutOfMoveDialog() {
    // A newer dialog may already have taken _instance; then it must stay.
    if (_instance == this) _instance = nullptr;
}

bool OutOfMoveDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    // Set only once the mask is up, so a failed init never becomes the current offer.
    _instance = this;
    engine::Node* root = _root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    continueButton = LevelDialogButtons::find(root, "btn_continue");
    videoButton = LevelDialogButtons::find(root, "btn_playon_move");
    closeButton = LevelDialogButtons::find(root, "btn_close");
    // Kept before setVideoOffered can move the button; it is the base of both its places.
    if (continueButton) _continueY = continueButton->getPositionY();
    goldLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_totalGold"));
    offerLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_offer"));
    shortLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_short"));
    // The price text is taken to be the button's first child; with any other layout the button
    // keeps its own caption.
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
    // A null listener leaves the close button without an action.
    if (!listener) {
        closeButton->addClickEventListener(nullptr);
        return;
    }
    DialogButtons::bind(closeButton, true, [this, listener = std::move(listener)] {
        if (_decided) return;
        // Set before closing, so a video reward that comes in afterwards grants nothing.
        _decided = true;
        close();
        listener();
    });
}

void OutOfMoveDialog::setVideoOffered(bool offered) {
    if (!videoButton) return;
    videoButton->setVisible(offered);
    // Both places are computed from _continueY, not from the current position, so repeated calls
    // do not drift. With the gold button at 300 and the video button at 200, hiding the video puts
    // gold at 250.
    if (continueButton)
        continueButton->setPositionY(offered ? _continueY
                                             : (_continueY + videoButton->getPositionY()) / 2.0f);
}

void OutOfMoveDialog::showGoals(const Level& level) {
    // Shows what is left to do, not the counts the level started with. Needs the _root that init
    // loads.
    GoalRow::fill(_root, level, [&level](int i) {
        return GoalRow::GoalState{level.targets[i].remaining, false};
    });
}

void OutOfMoveDialog::updateGold() {
    const int gold = GameData::getInstance()->getTotalGold();
    if (goldLabel) goldLabel->setString(std::to_string(gold));
    // Still tappable when short: the tap says why nothing happens.
    if (continueButton) continueButton->setBright(gold >= kContinueGold);
}

void OutOfMoveDialog::continueWithGold() {
    if (_decided) return;
    GameData* data = GameData::getInstance();
    // Read again at the tap, as the label may be out of date. Exactly 250 is enough; 310 leaves
    // 60.
    const int gold = data->getTotalGold();
    if (gold < kContinueGold) {
        showShortOfGold(gold);
        return;
    }
    // The price is stored before the moves are handed out, so the listener already sees the
    // reduced gold.
    data->setTotalGold(gold - kContinueGold);
    updateGold();
    grantMoves();
}

void OutOfMoveDialog::showShortOfGold(int gold) {
    if (!shortLabel) return;
    shortLabel->setString("Not enough gold: " + std::to_string(gold) + " of " +
                          std::to_string(kContinueGold));
    shortLabel->setVisible(true);
    if (offerLabel) offerLabel->setVisible(false);
    // A quick second tap may come in mid-pop: without the stop and the reset, two pops would
    // overlap and start from a half-grown label.
    shortLabel->stopAllActions();
    shortLabel->setScale(1.0f);
    shortLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(kRefusalPopTime, kRefusalPop),
                                                   engine::ScaleTo::create(kRefusalPopTime, 1.0f)));
}

void OutOfMoveDialog::onVideoAdsRewardedMove5() {
    // The dialog named by _instance on the main thread, not this pointer: by then this dialog may
    // be gone.
    engine::Director::getInstance().getScheduler().performFunctionInMainThread([] {
        // Checked when the queued call runs, not when it is queued.
        if (_instance) _instance->grantMoves();
    });
}

void OutOfMoveDialog::grantMoves() {
    // Ignores a second reward, or one that follows a gold payment or a quit.
    if (_decided) return;
    _decided = true;
    close();
    if (continueListener) continueListener(kContinueMoves);
}

void OutOfMoveDialog::onClose() {
    // Unhooks the bridge only while this is the current dialog, so closing an old one does not cut
    // off a newer one's reward. _instance itself stays until the destructor.
    if (_instance == this) GGBridge::rewardedMove5Listener = nullptr;
    Popup::onClose();
}
