/*
 * Looks up a level dialog's buttons and ties their press to closing the dialog.
 */
#include "gameplay/LevelDialogButtons.h"

#include "engine/ui/Button.h"
#include "meta/DialogButtons.h"
#include "pro/Popup.h"
#include "pro/Util.h"

engine::Button* LevelDialogButtons::find(engine::Node* root, const std::string& name) {
    return dynamic_cast<engine::Button*>(pro::Util::getChildByName(root, name));
}

void LevelDialogButtons::bindClose(engine::Button* button, pro::Popup* dialog) {
    DialogButtons::bind(button, true, [dialog] { dialog->close(); });
}

void LevelDialogButtons::bindListener(engine::Button* button, pro::Popup* dialog,
                                      std::function<void()> listener) {
    // A button the layout lacks arrives as null and is skipped.
    if (!button) return;
    if (!listener) {
        button->addClickEventListener(nullptr);
        return;
    }
    // The dialog is told to close before the listener runs, since the listener may change the
    // scene or level.
    DialogButtons::bind(button, true, [dialog, listener = std::move(listener)] {
        dialog->close();
        listener();
    });
}
