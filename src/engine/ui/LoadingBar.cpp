/*
 * Draws the part of a picture that the stored percent covers. The content size stays that of the
 * full bar; draw works out the visible length from it and crops the picture, first shrinking it
 * when it is nine-sliced.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine {

LoadingBar* LoadingBar::create(const std::string& picture, float percent) {
    auto* bar = new LoadingBar();
    return autoreleaseIf(bar, bar->init(picture, percent));
}

bool LoadingBar::init(const std::string& picture, float percent) {
    if (!Widget::init()) return false;
    if (!picture.empty()) setPicture(picture);
    setPercent(percent);
    return true;
}

void LoadingBar::setPicture(const std::string& name) {
    _picture.set(name);
    if (SpriteFrame* frame = _picture.get(); frame && !_insets) setContentSize(frame->getOriginalSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN fails both comparisons and would otherwise stick.
    _percent = percent >= 0.0f ? std::min(percent, 100.0f) : 0.0f;
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    bool found = false;
    SpriteFrame* frame = _picture.get(&found);
    if (!frame) return;
    if (found && !_insets) setContentSize(frame->getOriginalSize());
    // Comes after the sizing above, so a bar at zero still takes its picture's size.
    if (_percent <= 0.0f) return;
    const Size& box = getContentSize();
    const float shown = box.width * _percent / 100.0f;
    Picture::Options options;
    options.insets = _insets ? &*_insets : nullptr;
    Size drawn = box;
    float origin = 0.0f;
    if (_insets) {
        // Shrink the sliced bar to the shown length, but never below its caps.
        drawn.width = std::max(shown, std::min(box.width, _insets->left + _insets->right));
        if (_direction == Direction::RightToLeft) origin = box.width - drawn.width;
    }
    // The crop is measured within the drawn width. Right to left, a sliced bar 200 wide with caps
    // of 20 each at 5 % has shown 10, drawn.width 40 and origin 160; cropping 30..40 leaves the
    // bar's last 10 units. A plain one at 25 % crops 150..200.
    options.cropMinX = _direction == Direction::LeftToRight ? 0.0f : drawn.width - shown;
    options.cropMaxX = _direction == Direction::LeftToRight ? shown : drawn.width;
    Picture::draw(renderer, nodeToWorld * AffineTransform{1, 0, 0, 1, origin, 0}, *frame, drawn,
                  Color4B(getDisplayedColor(), getDisplayedOpacity()), options);
}

} // namespace engine
