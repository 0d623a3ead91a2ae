#include "pro/CsbButton.h"

#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/ui/Button.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

#include <algorithm>

namespace pro {

namespace {

// Downloaded banners live in the writable directory. It goes last, so a download can never stand
// in for one of the game's own assets.
void searchWritableDirectory() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string dir = files.getWritablePath();
    const std::vector<std::string>& paths = files.getSearchPaths();
    if (std::find(paths.begin(), paths.end(), dir) == paths.end()) files.addSearchPath(dir);
}

} // namespace

CsbButton* CsbButton::createWithCsb(const std::string& folder, const engine::Size& size) {
    auto* button = new CsbButton();
    return engine::autoreleaseIf(button, button->initWithCsb(folder, size));
}

bool CsbButton::initWithCsb(const std::string& folder, const engine::Size& size) {
    if (!Node::init()) return false;
    searchWritableDirectory();
    const std::string file = folder + "/index.csb";
    if (!engine::FileUtils::getInstance().isFileExist(file)) return false;
    engine::Node* root = Util::loadCsb(file, "", true);
    engine::Node* content = Util::getChildByName(root, "rootNode");
    if (!content) return false;

    // Fit the box's height on screens up to the design shape, its width on taller ones.
    ScaledLayer::initValues();
    const engine::Size& natural = content->getContentSize();
    const bool byHeight = ScaledLayer::_rateYX <= 1.0f;
    const float extent = byHeight ? natural.height : natural.width;
    const float scale = extent > 0.0f ? (byHeight ? size.height : size.width) / extent : 1.0f;
    content->setScale(scale);
    content->setPosition(0.0f, 0.0f);
    if (engine::Node* gif = Util::getChildByName(root, "GifNode")) gif->removeFromParent();
    _customText = engine::LayoutReader::getCustomProperty(root);

    engine::Button* button = engine::Button::create(kEmptyPicture, kEmptyPicture, kEmptyPicture);
    if (!button) return false;
    const engine::Rect box = content->getBoundingBox();
    button->setName("Button");
    button->setContentSize(box.size);
    button->setPosition(box.getMidX(), box.getMidY());
    button->setTouchEnabled(true);
    button->addClickEventListener([this](engine::Widget*) {
        if (onClick) onClick(_customText);
    });

    // The button is drawn itself, so as the stencil it clips the banner to its own box.
    engine::ClippingNode* clip = engine::ClippingNode::create(button);
    clip->addChild(root);
    addChild(clip);
    addChild(button);
    return true;
}

} // namespace pro
