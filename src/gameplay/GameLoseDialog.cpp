/*
 * Shows the result of a lost level from an authored layout. Creation loads the layout and looks up
 * its buttons and label; initWithLevel then fills in the number and goal marks and may ask for an
 * interstitial. The retry listener is bound separately, so the dialog must have been created
 * first.
 */
#include "gameplay/GameLoseDialog.h"

#include "bridge/AdsControl.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GoalRow.h"
#include "gameplay/LevelDialogButtons.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

#include <string>

namespace {

constexpr const char* kLayout = "dialog/GameLoseDlg.csb";
// The interstitial is requested with a random delay between these two bounds, in seconds.
constexpr float kAdDelayMin = 0.3f;
constexpr float kAdDelayMax = 0.8f;
// Players past this level get the other kind of interstitial.
constexpr int kLateAdLevel = 30;

} // namespace

GameLoseDialog* GameLoseDialog::create() {
    auto* dialog = new GameLoseDialog();
    // init's result decides whether create hands out a dialog, so a failed mask setup gives the
    // caller null.
    return engine::autoreleaseIf(dialog, dialog->init());
}

bool GameLoseDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    closeOnBack = true;
    _root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, _root);
    closeButton = LevelDialogButtons::find(_root, "btn_close");
    replayButton = LevelDialogButtons::find(_root, "btnReplay");
    levelLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(_root, "lbl_level"));
    LevelDialogButtons::bindClose(closeButton, this);
    return true;
}

void GameLoseDialog::initWithLevel(Level* lost) {
    level = lost;
    // Without a level the dialog keeps the layout's authored content and asks for no interstitial.
    if (!level) return;
    const Level* current = pro::LevelManager::getInstance()->currentLevel;
    // The current level's number wins over the lost level's, which is only the fallback when no
    // level is current.
    if (levelLabel) levelLabel->setString("Level " + std::to_string(current ? current->index : level->index));
    // A goal still open shows its failed mark, a goal met its done mark.
    GoalRow::fill(_root, *level, [this](int i) {
        // For example, 3 remaining gives {3, true}, a failed goal, and 0 remaining gives {0,
        // false}, a goal met.
        const int remaining = level->targets[i].remaining;
        return GoalRow::GoalState{remaining, remaining > 0};
    });
    // Level 5 asks for nothing, levels 6 to 30 pass kind 0, and level 31 onwards passes kind 1.
    if (level->index >= kFirstAdLevel)
        AdsControl::delayFullAds(engine::Random::randomFloat(kAdDelayMin, kAdDelayMax),
                                 level->index > kLateAdLevel ? 1 : 0);
}

void GameLoseDialog::setOnRetryListener(std::function<void()> listener) {
    LevelDialogButtons::bindListener(replayButton, this, std::move(listener));
}
