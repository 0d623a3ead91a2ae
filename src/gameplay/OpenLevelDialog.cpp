/*
 * Builds the popup that shows a level's number and goals before play starts. createWithLevel
 * allocates the dialog and passes it to autoreleaseIf together with the result of initWithLevel,
 * which loads the layout, finds the buttons and fills the goal rows. The play action is attached
 * afterwards by setOnPlayListener, which binds the button that initWithLevel found, so it has to
 * follow creation.
 */
#include "gameplay/OpenLevelDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GoalRow.h"
#include "gameplay/LevelDialogButtons.h"
#include "level/Level.h"
#include "meta/DialogButtons.h"
#include "pro/ScaledLayer.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

#include <string>

namespace {

constexpr const char* kLayout = "dialog/OpenLevelDlg.csb";

} // namespace

OpenLevelDialog* OpenLevelDialog::createWithLevel(Level* level) {
    auto* dialog = new OpenLevelDialog();
    return engine::autoreleaseIf(dialog, dialog->initWithLevel(level));
}

bool OpenLevelDialog::initWithLevel(Level* shown) {
    // A null level is refused before anything is built, so the later reads through level need no
    // check.
    if (!shown || !initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    closeOnBack = true;
    level = shown;
    root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    closeButton = LevelDialogButtons::find(root, "btn_close");
    playButton = LevelDialogButtons::find(root, "btn_play");
    // This one clicks after the press, as the map's own buttons do.
    DialogButtons::bind(closeButton, false, [this] {
        pro::SoundManager::playEffectSound(DialogButtons::kClickSound);
        close();
    });
    levelLabel = dynamic_cast<engine::Text*>(pro::Util::getChildByName(root, "lbl_level"));
    if (levelLabel) levelLabel->setString("level " + std::to_string(level->index));
    // Each goal is shown with its full target count, as nothing has been collected yet.
    GoalRow::fill(
        root, *level,
        [this](int i) {
            return GoalRow::GoalState{level->info.targets[i].count, false};
        },
        items);
    return true;
}

void OpenLevelDialog::setOnPlayListener(std::function<void()> listener) {
    LevelDialogButtons::bindListener(playButton, this, std::move(listener));
}
