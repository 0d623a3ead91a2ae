// The dialog flows of the gameplay scene: which dialog is open, and answering it, whether the
// answer comes from the dialog itself, from the autoplay player or, while a dialog does not exist
// yet, from the scene in its place.
#include <algorithm>
#include <array>

#include "gameplay/AutoPlayer.h"
#include "gameplay/GameDialogs.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "pro/Popup.h"

namespace {

// What each flow's dialog offers. The first answer is the one given without a dialog and without
// the autoplay player, as by a player who wants to go on: play starts, pause resumes, no
// continue, the lost level returns to the map, the won level goes on to the next one.
struct FlowRule {
    LevelFlow flow;
    std::array<FlowAnswer, 3> answers;
    int count;
};

constexpr FlowRule kRules[] = {
    {LevelFlow::Task, {FlowAnswer::Close}, 1},
    {LevelFlow::Pause, {FlowAnswer::Resume, FlowAnswer::Map}, 2},
    {LevelFlow::OutOfMoves, {FlowAnswer::Decline, FlowAnswer::Continue}, 2},
    {LevelFlow::Lose, {FlowAnswer::Close, FlowAnswer::Retry}, 2},
    {LevelFlow::Win, {FlowAnswer::Next, FlowAnswer::Retry, FlowAnswer::Map}, 3},
};

const FlowRule* ruleOf(LevelFlow flow) {
    for (const FlowRule& rule : kRules)
        if (rule.flow == flow) return &rule;
    return nullptr;
}

bool offers(LevelFlow flow, FlowAnswer answer) {
    const FlowRule* rule = ruleOf(flow);
    return rule && std::find(rule->answers.begin(), rule->answers.begin() + rule->count, answer) !=
                       rule->answers.begin() + rule->count;
}

} // namespace

FlowAnswer GamePlayScene::defaultAnswer(LevelFlow flow) {
    const FlowRule* rule = ruleOf(flow);
    return rule ? rule->answers[0] : FlowAnswer::Close;
}

void GamePlayScene::showGoals(std::function<void()> onClose) {
    openTaskFlow(GameDialogs::createLevelTaskDialog(level, onClose), onClose);
}

void GamePlayScene::showTutorial(const TutorialInfo& step, Board* board) {
    showPopup(GameDialogs::createTutorialDialog(step, board), kDefaultPopupSound);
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
    if (!offers(flow, answer)) return;
    closeOpenDialog([this, flow, answer] { carryOut(flow, answer); });
}

void GamePlayScene::carryOut(LevelFlow flow, FlowAnswer answer) {
    switch (answer) {
    case FlowAnswer::Close:
        if (flow == LevelFlow::Task) {
            if (taskOnClose) taskOnClose();
        } else {
            // The lost level's step then sees an ended, unpaused level and leaves.
            playState()._isPaused = false;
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
