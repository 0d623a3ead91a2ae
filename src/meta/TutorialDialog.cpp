#include "meta/TutorialDialog.h"

#include "board/Board.h"
#include "board/IBoardView.h"
#include "candy/CandySprite.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseAction.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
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
#include "pro/Math.h"
#include "pro/Util.h"

namespace {

constexpr const char* kMaskFrame = "images/plist/UI/tutorial_mask.png";
constexpr const char* kLayout = "dialog/TutorialDlg.csb";
constexpr int kExplainMode = 0;
constexpr int kMoveMode = 1;
constexpr int kDefaultPlacement = 1;
// The drag of a move step: the hand's fingertip (a point of its picture) presses the candy to
// move, slides it onto its partner and lets go, over an arrow that points the way.
constexpr const char* kHandFrame = "images/plist/UI/img_continue.png";
const engine::Vec2 kFingertip{38.0f / 80.0f, 1.0f - 8.0f / 80.0f};
constexpr const char* kArrowFrame = "images/plist/img_candy/move_arrow.png";
constexpr int kPointerZOrder = 1;
constexpr float kHandAppear = 0.2f, kHandPress = 0.15f, kHandSlide = 0.6f, kHandLeave = 0.25f,
                kHandRest = 0.4f;
constexpr float kPressedScale = 0.85f;
constexpr uint8_t kArrowOpacity = 200;
// getRotation measures clockwise from up; the arrow is drawn pointing right, a quarter turn on.
constexpr float kRightwardPicture = 90.0f;

// How many candies of color a candy moved to `to` from `from` lines up with there, along its row
// or its column, whichever is longer.
int lineAt(const Board& board, const pro::IntVec2& to, const pro::IntVec2& from, CandyColor color) {
    const auto same = [&](int r, int c) {
        if (pro::IntVec2{r, c} == from) return false;
        const CandySprite* candy = board.getCandy(r, c);
        return candy && candy->kind.color == color;
    };
    int best = 1;
    for (const pro::IntVec2 step : {pro::IntVec2{0, 1}, pro::IntVec2{1, 0}}) {
        int run = 1;
        for (int k = 1; same(to.row + step.row * k, to.col + step.col * k); ++k)
            ++run;
        for (int k = 1; same(to.row - step.row * k, to.col - step.col * k); ++k)
            ++run;
        best = std::max(best, run);
    }
    return best;
}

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
    // A step still shown when its level was left goes with the scene, unclosed: the next level's
    // first move would close it again.
    if (TutorialManager::_curDlg == this) TutorialManager::_curDlg = nullptr;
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
    buildDragPointer();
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
    _stencil = engine::Node::create();
    const bool onBoard = board && board->layer;
    const float scale = onBoard ? board->layer->getCellSize().width / kMaskCellWidth : 1.0f;
    for (int i = 0; onBoard && i < info->positions.count; ++i) {
        engine::Node* hole = addVeilHole(board->getCellWorldPos(info->positions.items[i]), scale, scale);
        if (!hole) break;
        if (isMoveStep()) holes.add(hole->getBoundingBox());
    }
    engine::ClippingNode* clip = engine::ClippingNode::create(_stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(kMaskAlphaThreshold);
    clip->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kVeilAlpha)));
    addChild(clip, kVeilZOrder);
}

engine::Node* TutorialDialog::addVeilHole(const engine::Vec2& centre, float scaleX, float scaleY) {
    engine::Sprite* hole = engine::Sprite::createWithSpriteFrameName(kMaskFrame);
    if (!hole || !_stencil) return nullptr;
    hole->setPosition(centre);
    hole->setScale(scaleX, scaleY);
    _stencil->addChild(hole);
    return hole;
}

void TutorialDialog::keepInView(const engine::Rect& box) {
    keptInView.push_back(box);
    addVeilHole({box.getMidX(), box.getMidY()}, box.size.width / kMaskCellWidth,
                box.size.height / kMaskCellWidth);
}

void TutorialDialog::buildDragPointer() {
    if (!isMoveStep() || info->positions.count != 2 || !board || !board->layer) return;
    pro::IntVec2 from = info->positions.items[0], to = info->positions.items[1];
    // Either way round it is the same swap; the hand moves the candy that lines up at the other
    // cell (the first named, when neither or both do).
    const CandySprite* first = board->getCandy(from.row, from.col);
    const CandySprite* second = board->getCandy(to.row, to.col);
    if (first && second &&
        lineAt(*board, from, to, second->kind.color) > lineAt(*board, to, from, first->kind.color))
        std::swap(from, to);
    const engine::Vec2 start = board->getCellWorldPos(from), end = board->getCellWorldPos(to);
    dragArrow = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
    if (dragArrow) {
        dragArrow->setPosition((start + end) * 0.5f);
        dragArrow->setRotation(pro::Math::getRotation(start, end) - kRightwardPicture);
        dragArrow->setOpacity(kArrowOpacity);
        addChild(dragArrow, kPointerZOrder);
    }
    dragHand = engine::Sprite::createWithSpriteFrameName(kHandFrame);
    if (!dragHand) return;
    dragHand->setAnchorPoint(kFingertip);
    dragHand->setPosition(start);
    dragHand->setOpacity(0);
    addChild(dragHand, kPointerZOrder);
    engine::Node* hand = dragHand;
    dragHand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([hand, start] { hand->setPosition(start); }),
        engine::FadeIn::create(kHandAppear), engine::ScaleTo::create(kHandPress, kPressedScale),
        engine::EaseAction::create(engine::MoveTo::create(kHandSlide, end), engine::TweenType::SineInOut),
        engine::ScaleTo::create(kHandPress, 1.0f), engine::FadeOut::create(kHandLeave),
        engine::DelayTime::create(kHandRest))));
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
