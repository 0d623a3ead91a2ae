#pragma once

#include "engine/ui/PictureRef.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {

// A box that a tap toggles: the background, with the cross drawn over it while selected. The
// optional "background selected" picture replaces the background while the box is pressed.
class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(CheckBox*, EventType)>;

    static CheckBox* create(const std::string& background, const std::string& cross,
                            const std::string& backgroundSelected = "");
    using Widget::init;
    bool init(const std::string& background, const std::string& cross, const std::string& backgroundSelected);

    // Changes the state without telling the listener (the code sets what it shows).
    void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    // Hears the new state after each tap, before the click listener.
    void setSelectionListener(EventCallback callback) { _eventCallback = std::move(callback); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    CheckBox() = default;
    void onClicked() override;

private:
    PictureRef _background, _backgroundSelected, _cross;
    bool _selected = false;
    EventCallback _eventCallback;
};

} // namespace engine
