/*
 * Finds widgets in a loaded layout and attaches their tap handlers. The lookup by name hands its
 * result to the overload that takes a node, where a null node or one of another type gives null,
 * so callers can pass on a failed lookup unchecked.
 */
#include "meta/DialogButtons.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

engine::Widget* DialogButtons::bind(engine::Node* root, const std::string& name, bool clickSound,
                                    std::function<void()> action) {
    return bind(pro::Util::getChildByName(root, name), clickSound, std::move(action));
}

engine::Widget* DialogButtons::bind(engine::Node* node, bool clickSound, std::function<void()> action) {
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return nullptr;
    // The sound plays before doButtonClick() gets the tap, so it does not wait for the action.
    widget->addClickEventListener([clickSound, action = std::move(action)](engine::Widget* w) {
        if (clickSound) pro::SoundManager::playEffectSound(kClickSound);
        pro::Util::doButtonClick(w, action);
    });
    return widget;
}

engine::CheckBox* DialogButtons::bindSoundSwitch(engine::Node* root, const std::string& name, bool on,
                                                 void (*toggle)(), std::function<void()> after) {
    auto* box = dynamic_cast<engine::CheckBox*>(pro::Util::getChildByName(root, name));
    if (!box) return nullptr;
    box->setSelected(!on);
    box->setSelectionListener(
        [toggle, after = std::move(after)](engine::CheckBox*, engine::CheckBox::EventType) {
            // The toggle must come before the sound, so that the click already obeys the new
            // setting.
            toggle();
            pro::SoundManager::playEffectSound(kClickSound);
            if (after) after();
        });
    return box;
}
