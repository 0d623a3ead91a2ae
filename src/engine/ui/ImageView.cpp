#include "engine/ui/ImageView.h"

namespace engine {

ImageView* ImageView::create(const std::string& name) {
    auto* image = new ImageView();
    return autoreleaseIf(image, image->init(name));
}

bool ImageView::init(const std::string& name) {
    if (!Widget::init()) return false;
    if (!name.empty()) setPicture(name);
    return true;
}

void ImageView::setPicture(const std::string& name) {
    setSpriteFrame(Picture::find(name));
}

void ImageView::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    if (frame && !_insets) setContentSize(frame->getOriginalSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_frame) return;
    Picture::Options options;
    options.insets = _insets ? &*_insets : nullptr;
    options.blend = _blend;
    options.flipX = _flipX;
    options.flipY = _flipY;
    Picture::draw(renderer, nodeToWorld, *_frame, getContentSize(),
                  Color4B(getDisplayedColor(), getDisplayedOpacity()), options);
}

} // namespace engine
