/*
 * Lays one tutorial step over the board and decides which touches get past it. initWithInfo()
 * stores the step, then builds the veil with its holes and the text box; once the dialog has
 * entered the scene it registers its own listeners. Touches are filtered by stopping the event,
 * not by claiming it, using the hole rectangles gathered while the veil was built. Showing and
 * closing also set and clear TutorialManager::_curDlg.
 */
#include "meta/TutorialDialog.h"

#include "board/Board.h"
#include "board/IBoardView.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Text.h"
#include "level/TutorialInfo.h"
#include "meta/TutorialManager.h"
#include "pro/Localization.h"
#include "pro/Util.h"

namespace {

constexpr const char* kMaskFrame = "images/plist/UI/tutorial_mask.png";
constexpr const char* kLayout = "dialog/TutorialDlg.csb";
constexpr int kExplainMode = 0;
constexpr int kMoveMode = 1;
// Steps with this placement leave the box where the layout puts it; other values move it to
// anchor_bottom.
constexpr int kDefaultPlacement = 1;

} // namespace

TutorialDialog* TutorialDialog::create() {
    auto* dialog = new TutorialDialog();
    // Only the plain init() runs here, so initWithInfo() must follow before the dialog has a step
    // to show.
    return engine::autoreleaseIf(dialog, dialog->init());
}

TutorialDialog::TutorialDialog() {
    pro::Localization::getInstance()->registerLocalized(this);
}

TutorialDialog::~TutorialDialog() {
    pro::Localization::getInstance()->unregisterLocalized(this);
}

bool TutorialDialog::initWithInfo(const TutorialInfo* step, Board* onBoard) {
    if (!initWithMask(false, engine::Color4B(0, 0, 0, kVeilAlpha))) return false;
    info = step;
    board = onBoard;
    onShowListener = [this] { TutorialManager::_curDlg = this; };
    onCloseListener = [] { TutorialManager::_curDlg = nullptr; };
    holes.count = 0;
    if (!info) return false;
    buildVeil();
    buildTextBox();
    // Comes after buildTextBox(), which finds the label this fills.
    onLanguageChanged();
    return true;
}

bool TutorialDialog::isMoveStep() const {
    return info && info->mode == kMoveMode;
}

bool TutorialDialog::isExplanation() const {
    return info && info->mode == kExplainMode;
}

// The stencil, the clipping node and the dialog all rest at the origin unscaled, so the holes'
// rectangles are scene coordinates, the space touches arrive in.
void TutorialDialog::buildVeil() {
    engine::Node* stencil = engine::Node::create();
    const bool onBoard = board && board->layer;
    // Fits the hole picture to the board's cells: a cell 61 wide gives 61 / 122 = 0.5.
    const float scale = onBoard ? board->layer->getCellSize().width / kMaskCellWidth : 1.0f;
    for (int i = 0; onBoard && i < info->positions.count; ++i) {
        engine::Sprite* hole = engine::Sprite::createWithSpriteFrameName(kMaskFrame);
        if (!hole) break;
        hole->setPosition(board->getCellWorldPos(info->positions.items[i]));
        hole->setScale(scale);
        stencil->addChild(hole);
        // Taken after position and scale are set, since the box depends on both. Explanations keep
        // the list empty: their holes only show cells, and a tap anywhere closes them.
        if (isMoveStep()) holes.add(hole->getBoundingBox());
    }
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    // Inverted, so the veil is drawn outside the holes instead of inside them.
    clip->setInverted(true);
    clip->setAlphaThreshold(kMaskAlphaThreshold);
    clip->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kVeilAlpha)));
    addChild(clip, kVeilZOrder);
}

void TutorialDialog::buildTextBox() {
    engine::Node* root = pro::Util::loadCsb(kLayout);
    if (!root) return;
    addChild(root);
    engine::Node* box = root->getChildByName("label_bg");
    if (!box) return;
    const bool hasText = info->text && info->text[0] != '\0';
    box->setVisible(hasText);
    // textLabel stays null here, which onLanguageChanged() allows for.
    if (!hasText) return;
    if (info->textPlacement != kDefaultPlacement)
        if (engine::Node* anchor = root->getChildByName("anchor_bottom"))
            box->setPosition(anchor->getPosition());
    textLabel = dynamic_cast<engine::Text*>(box->getChildByName("label"));
    if (engine::Node* more = box->getChildByName("img_continue")) more->setVisible(isExplanation());
}

void TutorialDialog::onLanguageChanged() {
    // The constructor already registers for language changes, so one may arrive before there is a
    // step or a label.
    if (info && textLabel) textLabel->setString(info->text);
}

// Replaces the popup's modal handlers: bound to this node, they hear touches and keys before the
// playing layer below, and they never claim a touch so the board can take one through a hole.
void TutorialDialog::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    if (!_touchListener) {
        _touchListener = engine::EventListenerTouchOneByOne::create();
        _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchBegan(touch, event);
        };
    }
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](int keyCode, engine::Event* event) {
            onKeyReleased(keyCode, event);
        };
    }
    // A listener still registered from an earlier entry is not added twice.
    if (!_touchListener->isRegistered())
        dispatcher.addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
    if (!_keyListener->isRegistered())
        dispatcher.addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
}

bool TutorialDialog::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (isExplanation()) {
        close();
        event->stopPropagation();
        return false;
    }
    // A hole spanning x 100 to 161 lets a touch at x 130 through if y fits too; one at x 90 is
    // stopped before the board hears it.
    const engine::Vec2 at = touch->getLocation();
    for (int i = 0; i < holes.count; ++i)
        if (holes.items[i].containsPoint(at)) return false;
    event->stopPropagation();
    return false;
}

void TutorialDialog::onKeyReleased(int keyCode, engine::Event* event) {
    // The key is stopped even when nothing closes, so Back during a move step does not reach the
    // layer below.
    if (isBackKey(keyCode) && isExplanation()) close();
    event->stopPropagation();
}
