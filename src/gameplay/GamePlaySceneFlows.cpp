// The dialog flows of the gameplay scene: which dialog is open, and answering it, whether the
// answer comes from the dialog itself, from the autoplay player or, while a dialog does not exist
// yet, from the scene in its place.
#include "gameplay/AutoPlayer.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/GameState.h"
#include "pro/Popup.h"

namespace {

constexpr int kDefaultPopupSound = -1;

struct FlowRule {
    LevelFlow flow;
    FlowAnswer byDefault;
};

// Without a dialog and without the autoplay player, the scene answers as a player who wants to go
// on: play starts, pause resumes, no continue, the lost level returns to the map, the won level
// goes on to the next one.
constexpr FlowRule kDefaults[] = {
    {LevelFlow::Task, FlowAnswer::Close},         {LevelFlow::Pause, FlowAnswer::Resume},
    {LevelFlow::OutOfMoves, FlowAnswer::Decline}, {LevelFlow::Lose, FlowAnswer::Close},
    {LevelFlow::Win, FlowAnswer::Next},
};

} // namespace

FlowAnswer GamePlayScene::defaultAnswer(LevelFlow flow) {
    for (const FlowRule& rule : kDefaults)
        if (rule.flow == flow) return rule.byDefault;
    return FlowAnswer::Close;
}

void GamePlayScene::openTaskFlow(pro::Popup* dialog, std::function<void()> onClose) {
    taskOnClose = std::move(onClose);
    openFlowDialog(LevelFlow::Task, dialog, kDefaultPopupSound);
}

void GamePlayScene::openFlowDialog(LevelFlow flow, pro::Popup* dialog, int sound) {
    openFlow = flow;
    openDialog = dialog;
    if (!dialog) {
        answerFlow(autoPlayer ? autoPlayer->chooseAnswer(flow) : defaultAnswer(flow));
        return;
    }
    // However the dialog ends, its flow is over.
    std::function<void()> previous = dialog->onCloseListener;
    dialog->onCloseListener = [this, dialog, previous] {
        if (openDialog.get() == dialog) {
            openFlow = LevelFlow::None;
            openDialog = nullptr;
        }
        if (previous) previous();
    };
    showPopup(dialog, sound);
}

void GamePlayScene::closeOpenDialog(std::function<void()> then) {
    engine::RefPtr<pro::Popup> dialog = openDialog;
    openFlow = LevelFlow::None;
    openDialog = nullptr;
    if (!dialog || !dialog->getParent()) {
        then();
        return;
    }
    // The answer is carried out once the dialog has gone, as its own buttons do: a flow that
    // leaves the scene would otherwise cut the dialog's close short.
    dialog->onCloseListener = std::move(then);
    dialog->close();
}

void GamePlayScene::answerFlow(FlowAnswer answer) {
    const LevelFlow flow = openFlow;
    auto offered = [flow, answer](LevelFlow f, std::initializer_list<FlowAnswer> answers) {
        if (flow != f) return false;
        for (FlowAnswer a : answers)
            if (a == answer) return true;
        return false;
    };
    if (!offered(LevelFlow::Task, {FlowAnswer::Close}) &&
        !offered(LevelFlow::Pause, {FlowAnswer::Resume, FlowAnswer::Map}) &&
        !offered(LevelFlow::OutOfMoves, {FlowAnswer::Continue, FlowAnswer::Decline}) &&
        !offered(LevelFlow::Lose, {FlowAnswer::Close, FlowAnswer::Retry}) &&
        !offered(LevelFlow::Win, {FlowAnswer::Next, FlowAnswer::Retry, FlowAnswer::Map}))
        return;
    closeOpenDialog([this, flow, answer] { carryOut(flow, answer); });
}

void GamePlayScene::carryOut(LevelFlow flow, FlowAnswer answer) {
    switch (answer) {
    case FlowAnswer::Close:
        if (flow == LevelFlow::Task) {
            if (taskOnClose) taskOnClose();
        } else {
            // The lost level's step then sees an ended, unpaused level and leaves.
            GameState::_isPaused = false;
        }
        break;
    case FlowAnswer::Resume:
        resumeGame();
        break;
    case FlowAnswer::Continue:
        continueWithMoves(kMovesPerContinue);
        break;
    case FlowAnswer::Decline:
        declineContinue();
        break;
    case FlowAnswer::Retry:
        restartGame();
        break;
    case FlowAnswer::Next:
        startNextLevel();
        break;
    case FlowAnswer::Map:
        endGame();
        break;
    }
}
