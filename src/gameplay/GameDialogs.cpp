/*
 * Builds the dialogs of a level and hands each back wired but unshown, so the caller decides when
 * it appears. A maker creates its dialog, fills it from the level where there is something to
 * show, then attaches the callbacks it was given. A dialog that cannot be made usually goes
 * through pending, which traces its name and yields null for the caller to answer. With the plain
 * flag set, four of the makers return an empty masked popup instead and skip the real dialog
 * classes.
 */
#include "gameplay/GameDialogs.h"

#include "board/Board.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameLoseDialog.h"
#include "gameplay/GamePauseDialog.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/GameWinDialog.h"
#include "gameplay/LevelTaskDialog.h"
#include "gameplay/MatchGameLayer.h"
#include "gameplay/OpenLevelDialog.h"
#include "gameplay/OutOfMoveDialog.h"
#include "level/LevelManager.h"
#include "meta/TutorialDialog.h"

// Read at each call of a maker, so a change affects only dialogs made afterwards. The map, pause
// and tutorial makers do not look at it.
bool GameDialogs::plain = false;

namespace {

// A plain dialog: the mask and the modal handlers of a level dialog, its slide in and out.
pro::Popup* plainDialog(std::function<void()> onClose) {
    pro::Popup* dialog =
        pro::Popup::createWithMask(true, engine::Color4B(0, 0, 0, pro::Popup::kDefaultMaskAlpha));
    // An empty onClose is accepted: the continue and win makers pass one, so closing their plain
    // popup calls nothing back.
    if (dialog) dialog->onCloseListener = std::move(onClose);
    return dialog;
}

} // namespace

pro::Popup* GameDialogs::pending(const char* name) {
    // Returning null from here lets a maker trace and give up in a single return statement.
    engine::Director::getInstance().trace(std::string("dialog ") + name + " pending");
    return nullptr;
}

pro::Popup* GameDialogs::createOpenLevelDialog(int, std::function<void()> play) {
    // The map has just made the level current.
    OpenLevelDialog* dialog =
        OpenLevelDialog::createWithLevel(pro::LevelManager::getInstance()->currentLevel);
    if (!dialog) return nullptr;
    // play is copied, not moved, because the autoplay answer below captures it again.
    dialog->setOnPlayListener(play);
    // The autoplay player plays the level it is shown.
    if (AutoPlayer::isEnabled())
        AutoPlayer::answerWhenShown(dialog, [dialog, play] {
            // The autoplay answer does not go through the play button, so it has to close the
            // dialog itself before starting the level.
            dialog->close();
            play();
        });
    return dialog;
}

pro::Popup* GameDialogs::createLevelTaskDialog(Level* level, std::function<void()> onClose) {
    if (plain) {
        pro::Popup* dialog = plainDialog(std::move(onClose));
        if (dialog) {
            // Nobody taps a plain popup, so it closes by itself after the real dialog's show time.
            // That close runs onClose, which is what starts play.
            dialog->autoClose = true;
            dialog->autoCloseDelay = LevelTaskDialog::kShowTime;
        }
        return dialog;
    }
    LevelTaskDialog* dialog = LevelTaskDialog::create();
    if (!dialog) return pending("LevelTaskDialog");
    dialog->initWithLevel(level);
    dialog->onCloseListener = std::move(onClose);
    return dialog;
}

pro::Popup* GameDialogs::createPauseDialog(std::function<void()> resume, std::function<void()> quit) {
    GamePauseDialog* dialog = GamePauseDialog::create();
    if (!dialog) return pending("GamePauseDialog");
    // resume serves two listeners: it is copied here and moved only at its last use below. Moving
    // it here would leave the close listener empty.
    dialog->setOnRetryListener(resume);
    dialog->setOnQuitListener(std::move(quit));
    dialog->onCloseListener = std::move(resume);
    return dialog;
}

pro::Popup* GameDialogs::createOutOfMoveDialog(Level* level, bool offerVideo,
                                               std::function<void(int)> continueWith,
                                               std::function<void()> quit) {
    // The continue and quit callbacks are dropped in plain mode, so closing this popup decides
    // nothing. The answer has to come from outside the dialog, as through
    // GamePlayScene::answerFlow.
    if (plain) return plainDialog({});
    OutOfMoveDialog* dialog = OutOfMoveDialog::create();
    if (!dialog) return pending("OutOfMoveDialog");
    if (level) dialog->showGoals(*level);
    dialog->setOnContinueListener(std::move(continueWith));
    dialog->setOnQuitListener(std::move(quit));
    dialog->setVideoOffered(offerVideo);
    return dialog;
}

pro::Popup* GameDialogs::createLoseDialog(Level* level, std::function<void()> retry,
                                          std::function<void()> onClose) {
    if (plain) return plainDialog(std::move(onClose));
    GameLoseDialog* dialog = GameLoseDialog::create();
    if (!dialog) return pending("GameLoseDialog");
    dialog->initWithLevel(level);
    dialog->setOnRetryListener(std::move(retry));
    dialog->onCloseListener = std::move(onClose);
    return dialog;
}

pro::Popup* GameDialogs::createWinDialog(Level* level, std::function<void()> next,
                                         std::function<void()> retry, std::function<void()> quit) {
    if (plain) return plainDialog({});
    GameWinDialog* dialog = GameWinDialog::create();
    if (!dialog) return pending("GameWinDialog");
    dialog->initWithLevel(level);
    dialog->setOnContinueListener(std::move(next));
    dialog->setOnRetryListener(std::move(retry));
    dialog->setOnQuitListener(std::move(quit));
    return dialog;
}

pro::Popup* GameDialogs::createTutorialDialog(const TutorialInfo& step, Board* board) {
    TutorialDialog* dialog = TutorialDialog::create();
    // The order of the test matters: initWithInfo runs only on a dialog that exists, and a step it
    // refuses counts as no dialog at all.
    if (!dialog || !dialog->initWithInfo(&step, board)) return pending("TutorialDialog");
    // The goals stay in view under every step: a step may talk about them ("shown above").
    const auto* layer = board ? dynamic_cast<const MatchGameLayer*>(board->layer) : nullptr;
    // The goal boxes are reached through the board's layer and its scene. With no board, another
    // kind of layer or no scene, the tutorial is still returned, just without kept areas.
    if (layer && layer->scene)
        for (const engine::Rect& box : layer->scene->targetBar.getGoalWorldBoxes())
            dialog->keepInView(box);
    return dialog;
}
