/*
 * Flips a flag on each click and draws the box from it: the background first, then the cross on
 * top while selected. The background's original size becomes the content size, either in init or
 * in the draw that finds the picture later.
 */
#include "engine/ui/CheckBox.h"

#include "engine/ui/Picture.h"

namespace engine {

namespace {

constexpr uint8_t kDisabledShade = 150;

} // namespace

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           const std::string& backgroundSelected) {
    auto* box = new CheckBox();
    return autoreleaseIf(box, box->init(background, cross, backgroundSelected));
}

bool CheckBox::init(const std::string& background, const std::string& cross,
                    const std::string& backgroundSelected) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    _background.set(background);
    _cross.set(cross);
    _backgroundSelected.set(backgroundSelected);
    if (SpriteFrame* frame = _background.get()) setContentSize(frame->getOriginalSize());
    return true;
}

void CheckBox::onClicked() {
    _selected = !_selected;
    if (!_eventCallback) return;
    // The flag has already flipped, so isSelected() agrees with the event. Calling a copy keeps
    // the running callable alive if the listener replaces or clears itself through
    // setSelectionListener.
    EventCallback callback = _eventCallback;
    callback(this, _selected ? EventType::Selected : EventType::Unselected);
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (!isBright())
        color = Color4B(uint8_t(color.r * kDisabledShade / 255), uint8_t(color.g * kDisabledShade / 255),
                        uint8_t(color.b * kDisabledShade / 255), color.a);
    bool found = false;
    SpriteFrame* background = _background.get(&found);
    if (found) setContentSize(background->getOriginalSize());
    // Swapped in after the size is taken, so the pressed picture is stretched over the box instead
    // of resizing it.
    if (SpriteFrame* pressed = _backgroundSelected.get(); pressed && isHighlighted()) background = pressed;
    const Size& box = getContentSize();
    if (background) Picture::draw(renderer, nodeToWorld, *background, box, color, {});
    SpriteFrame* cross = _cross.get();
    if (!_selected || !cross) return;
    // The mark keeps its own size, centred on the box.
    const Size mark = cross->getOriginalSize();
    // A mark 24 wide in a box 40 wide shifts right by 8; a mark wider than the box gets a negative
    // shift and overhangs both sides equally.
    const AffineTransform centred =
        nodeToWorld *
        AffineTransform{1, 0, 0, 1, (box.width - mark.width) * 0.5f, (box.height - mark.height) * 0.5f};
    Picture::draw(renderer, centred, *cross, mark, color, {});
}

} // namespace engine
