/*
 * Draws one picture, given by name or as a frame, stretched over the content size. Both setters
 * and draw size the widget through fitPicture.
 */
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
    _picture.set(name);
    fitPicture(_picture.get());
}

void ImageView::setSpriteFrame(SpriteFrame* frame) {
    _picture.set(frame);
    fitPicture(frame);
}

void ImageView::fitPicture(SpriteFrame* frame) {
    // A null frame leaves the old size in place. A size set by hand is overwritten by the next
    // picture unless insets were set first.
    if (frame && !_insets) setContentSize(frame->getOriginalSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    bool found = false;
    SpriteFrame* frame = _picture.get(&found);
    if (!frame) return;
    // Covers a name whose picture was not there yet when it was set.
    if (found) fitPicture(frame);
    Picture::Options options;
    options.insets = _insets ? &*_insets : nullptr;
    options.blend = _blend;
    options.flipX = _flipX;
    options.flipY = _flipY;
    Picture::draw(renderer, nodeToWorld, *frame, getContentSize(),
                  Color4B(getDisplayedColor(), getDisplayedOpacity()), options);
}

} // namespace engine
