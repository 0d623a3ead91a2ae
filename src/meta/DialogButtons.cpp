#include "meta/DialogButtons.h"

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
    widget->addClickEventListener([clickSound, action = std::move(action)](engine::Widget* w) {
        if (clickSound) pro::SoundManager::playEffectSound(kClickSound);
        pro::Util::doButtonClick(w, action);
    });
    return widget;
}
