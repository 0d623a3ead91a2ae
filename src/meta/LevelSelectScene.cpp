/*
 * Shows the level map as a long road made from a few pieces that repeat in a cycle. buildRoad()
 * measures them, and getOffsetForLevel() turns any level into a height on the road, which the
 * marker, the road's end and gotoLevel() build on. While the player scrolls, onScrolled() moves
 * pieces from one end to the other and gives them new levels; _segments keeps them ordered from
 * bottom to top and _recycleOffset must move with them. Once the map has faded in, it opens at
 * most one dialog that is due.
 */
#include "meta/LevelSelectScene.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"

#include "engine/action/CallFunc.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/KeyCode.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "meta/DailyBonusDialog.h"
#include "meta/DialogButtons.h"
#include "meta/ExitGameDialog.h"
#include "meta/GameData.h"
#include "meta/MapDialog.h"
#include "meta/MetaHooks.h"
#include "meta/RateDailog.h"
#include "meta/SettingDialog.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kTopBarLayout = "dialog/LevelSelect.csb";
constexpr const char* kRoadLayout = "dialog/LevelSelectScene.csb";
constexpr const char* kMarkerLayout = "effect/ani_mark_top.csb";
constexpr int kPieceCount = 4;
constexpr float kWidth = 720.0f;
constexpr float kHeight = 1280.0f;
constexpr float kCentreX = kWidth / 2;
// The chosen level's button rests a third of the screen above the bottom.
constexpr float kLevelScreenY = kHeight / 3;
constexpr int kMarkerZOrder = 1;
constexpr float kMarkerGlide = 1.5f;
constexpr float kPulseTime = 1.0f;
// The road's camera: its field of view, where on the road it looks (a fraction of the screen's
// height) and its near plane.
constexpr float kCameraFieldOfView = 60.0f;
constexpr float kCameraTargetHeight = 0.6f;
constexpr float kCameraNear = 10.0f;
// The meadow's colour, as the road pieces are painted, behind the road.
const engine::Color4B kMeadow{128, 214, 108, 255};
constexpr int kMeadowZOrder = -1;
constexpr float kEndPieceFadeTime = 0.3f;
constexpr uint8_t kEndPieceFadedOpacity = 125;
constexpr int kRatingWaitDays = 7;
constexpr int kRatingAgainDays = 14;
constexpr int kRatingLevelGap = 50;

constexpr int kClickSound = 26;
constexpr int kDailyBonusSound = 33;
constexpr int kLevelStartSound = 44;
constexpr int kMapMusic = 0;

pro::LevelManager& levels() {
    return *pro::LevelManager::getInstance();
}

// The centre height of a piece's button i above the piece's bottom edge.
float buttonCentre(const BgSegment& piece, int i) {
    engine::Node* node = piece.buttons[size_t(i)].node;
    // The button's position and size are in the piece's own units, so the sum is scaled by the
    // piece: at 100 with height 80 and scale 0.5, the centre is 70 above the piece's edge.
    return (node->getPositionY() + pro::Util::getRealSize(node).height / 2) * piece.node->getScaleY();
}

} // namespace

LevelSelectScene* LevelSelectScene::_instance = nullptr;
// While true, placeMarker() lets the marker glide up from the level before the top one; the end of
// the glide clears it.
bool LevelSelectScene::_topLevelSuccesed = false;
engine::Scene* LevelSelectScene::_scene = nullptr;

engine::Scene* LevelSelectScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    LevelSelectScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    scene->retain();
    // By now the new layer has set _instance to itself, so when the old map is destroyed its
    // destructor sees that it is no longer current and leaves _instance and the gold listener
    // alone. The new scene's own retain() keeps it alive for as long as _scene points to it.
    if (_scene) _scene->release();
    _scene = scene;
    return scene;
}

// Makes the whole scene when there is no map, and gives null if that fails.
LevelSelectScene* LevelSelectScene::getInstance() {
    if (!_instance) createScene();
    return _instance;
}

void LevelSelectScene::destroyInstance() {
    if (!_scene) return;
    engine::Scene* scene = _scene;
    // Cleared before the release, so nothing that runs while the scene is torn down finds a
    // pointer to it here. The map itself goes only when its last holder lets go.
    _scene = nullptr;
    scene->release();
}

LevelSelectScene* LevelSelectScene::create() {
    auto* layer = new LevelSelectScene();
    return engine::autoreleaseIf(layer, layer->init());
}

LevelSelectScene::~LevelSelectScene() {
    // A newer map may have taken over the gold listener already.
    if (_instance == this) {
        _instance = nullptr;
        // The listener holds this layer's pointer, so it must not outlive it. The test avoids
        // creating GameData just to clear a field.
        if (GameData::hasInstance()) GameData::getInstance()->goldListener = {};
    }
    setState();
}

bool LevelSelectScene::init() {
    if (!ScaledLayer::init()) return false;
    setName("LevelSelectScene");
    // Set before the children are built, so the newest map counts as current from here on.
    _instance = this;
    MapDialog::getInstance();
    _scroll = engine::ScrollView::create(engine::Size(kWidth, kHeight));
    _scroll->setScrollListener([this](engine::ScrollView*, engine::ScrollView::EventType type) {
        if (type == engine::ScrollView::EventType::Scrolling) onScrolled();
    });
    // The tilted road is narrower than the screen far up: the meadow goes on around it.
    addChild(engine::LayerColor::create(kMeadow), kMeadowZOrder);
    addChild(_scroll);
    // The order from here matters: the camera needs the scroll view, and the marker and refresh()
    // need the road pieces measured by buildRoad().
    attachRoadCamera();
    buildTopBar();
    buildRoad();
    placeMarker();
    refresh(false);
    pro::SoundManager::playBgMusic(kMapMusic);
    return true;
}

void LevelSelectScene::attachRoadCamera() {
    // The road is a plane tilting away from the player, seen from a quarter up the screen; the top
    // bar above it stays flat.
    const engine::Size screen(kWidth, kHeight);
    const float eye = engine::TiltedCamera::eyeDistance(kCameraFieldOfView, screen);
    // The eye is at height 320 and looks at height 768 on the road plane; that rise of 448 makes
    // the tilt. Only the scroll view's inner container gets this camera.
    engine::TiltedCamera* camera = engine::TiltedCamera::create(
        kCameraFieldOfView, screen, {kWidth / 2, kHeight / 4, eye},
        {kWidth / 2, kHeight * kCameraTargetHeight, 0.0f}, {0.0f, 1.0f, 0.0f}, kCameraNear);
    if (_scroll->getInnerContainer()) _scroll->getInnerContainer()->setCamera(camera);
}

// Takes a named node out of a loaded layout and makes it a child of this layer, above the road.
// Null when there is no such node, which DialogButtons::bind() accepts.
engine::Node* LevelSelectScene::liftToLayer(engine::Node* ui, const char* name) {
    engine::Node* node = pro::Util::getChildByName(ui, name);
    if (!node) return nullptr;
    pro::Util::changeParent(node, this);
    node->setLocalZOrder(kButtonZOrder);
    adjustNodeScale(node, pro::ScaleFit);
    return node;
}

void LevelSelectScene::buildTopBar() {
    // The layout's root is not added to the map; the parts lifted out of it below are what shows.
    engine::Node* root = pro::Util::loadCsb(kTopBarLayout);
    engine::Node* ui = root->getChildByName("ui");
    if (!ui) ui = root;
    if (engine::Node* coinBar = liftToLayer(ui, "coin_bar")) {
        if (engine::Node* plus = pro::Util::getChildByName(coinBar, "btn_plus")) {
            plus->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(kPulseTime, 0.9f), engine::ScaleTo::create(kPulseTime, 0.8f))));
        }
        _goldLabel = dynamic_cast<engine::TextBMFont*>(pro::Util::getChildByName(coinBar, "lbl_coin"));
        _coinIcon = pro::Util::getChildByName(coinBar, "img_coin");
    }
    // setTotalGold() calls this, so gold paid while a dialog is open shows at once. The destructor
    // takes it off again.
    GameData::getInstance()->goldListener = [this](int gold) {
        if (_goldLabel) _goldLabel->setString(std::to_string(gold));
    };
    DialogButtons::bind(liftToLayer(ui, "btn_option"), true, [this] { showSettingDialog(); });
    DialogButtons::bind(liftToLayer(ui, "btn_map"), true, [this] { showMapNavDialog(); });
    if (engine::Node* daily = liftToLayer(ui, "btnDaily")) {
        // No click sound here, because showDailyBonusDialog() plays its own.
        DialogButtons::bind(daily, "_btn_daily", false, [this] { showDailyBonusDialog(); });
        _dailyReady = pro::Util::getChildByName(daily, "imgOk");
    }
    refreshDaily();
}

void LevelSelectScene::buildRoad() {
    engine::Node* road = pro::Util::loadCsb(kRoadLayout);
    if (engine::Node* start = road->getChildByName("seg0")) {
        _baseHeight = pro::Util::getRealSize(start).height;
        pro::Util::changeParent(start, _scroll);
        // Pieces are placed by their centre, hence half the height. This first stretch lies below
        // the cycle and is not recycled.
        start->setPosition(kCentreX, _baseHeight / 2);
    }
    // Looks the map up at the time of the tap instead of holding on to this layer.
    const auto onClick = [](engine::Widget* button) { getInstance()->onSelectLevel(button); };
    for (int n = 1; n <= kPieceCount; ++n) {
        engine::Node* node = road->getChildByName("seg" + std::to_string(n));
        if (!node) {
            engine::log("LevelSelectScene: %s has no road piece seg%d", kRoadLayout, n);
            continue;
        }
        auto piece = std::make_unique<BgSegment>(n - 1, node, onClick);
        // _levelCount still holds the buttons of the pieces before this one: after pieces with 10
        // and 12 buttons, the third starts at level 23.
        piece->firstLevel = _levelCount + 1;
        pro::Util::changeParent(node, _scroll);
        node->setPosition(kCentreX, _baseHeight + _cycleHeight + piece->height() / 2);
        _cycleHeight += piece->height();
        _levelCount += piece->buttonCount();
        // _pieces owns the pieces and keeps their first order, which getOffsetForLevel() counts
        // by; _segments holds plain pointers and is rotated while scrolling.
        _segments.push_back(piece.get());
        _pieces.push_back(std::move(piece));
    }
    // The negative of the lowest piece's bottom edge plus a third of a cycle. With a base of 200
    // and a cycle of 3000 this is -1200. Code that moves the pieces must keep that relation.
    _recycleOffset = _cycleHeight / -3 - _baseHeight;
    _mapEnd = road->getChildByName("mapl");
    if (_mapEnd) pro::Util::changeParent(_mapEnd, _scroll);
}

void LevelSelectScene::placeMarker() {
    _marker = pro::Util::loadCsb(kMarkerLayout, "", true);
    _scroll->addChild(_marker, kMarkerZOrder);
    const int top = GameData::getInstance()->topLevel;
    float x = 0.0f;
    const float y = getOffsetForLevel(top, nullptr, &x);
    const engine::Vec2 target(x, y - kMarkerDrop);
    // Without a fresh win, or close to the end of the level list, the marker goes straight to its
    // place.
    if (!_topLevelSuccesed || top >= levels().levelCount - 1) {
        _marker->setPosition(target);
        return;
    }
    float fromX = 0.0f;
    const float fromY = getOffsetForLevel(top - 1, nullptr, &fromX);
    _marker->setPosition(fromX, fromY - kMarkerDrop);
    // Cleared at the end of the glide and not at its start, so a map built before then plays it
    // again.
    _marker->runAction(engine::Sequence::create(engine::MoveTo::create(kMarkerGlide, target),
                                                engine::CallFunc::create([] { _topLevelSuccesed = false; })));
}

void LevelSelectScene::refresh(bool force) {
    initChilds();
    const int top = GameData::getInstance()->topLevel;
    // The last level of the top level's chapter. If a chapter had 20 levels, top level 45 would
    // give 40 + 19 = 59. The road ends there, or at the last level of the list if that comes
    // first.
    const int cap = (top / kChapterSize) * kChapterSize + kChapterSize - 1;
    const bool capped = cap < levels().levelCount;
    const int last = capped ? cap : levels().levelCount;
    const float y = getOffsetForLevel(last);
    // Leaves half a screen of road above the last level.
    _scroll->setInnerSize(engine::Size(kWidth, y + kHeight / 2));
    if (_mapEnd) {
        _mapEnd->setVisible(capped);
        _mapEnd->setPosition(kCentreX, y + pro::Util::getRealSize(_mapEnd).height / 2);
    }
    const Level* current = levels().currentLevel;
    // Must come before the pieces are refreshed: a long jump changes their firstLevel, and the
    // buttons are then filled from it.
    gotoLevel(current ? current->index : top);
    for (BgSegment* piece : _segments)
        piece->refresh(force);
    if (force) {
        float x = 0.0f;
        const float markerY = getOffsetForLevel(top, nullptr, &x);
        // A glide still running would go on pulling the marker away from the position set next.
        _marker->stopAllActions();
        _marker->setPosition(x, markerY - kMarkerDrop);
    }
}

// The result is the height of the level's button centre on the road. It depends on the measured
// sizes and not on where the pieces are now, so it also works for levels far off the screen.
// segment receives the slot in _segments, or -1, and x the button's position across, or the road's
// centre.
float LevelSelectScene::getOffsetForLevel(int level, int* segment, float* x) const {
    if (segment) *segment = -1;
    if (x) *x = kCentreX;
    // Without buttons there is nothing to count, and the division below would be by zero.
    if (_levelCount <= 0) return _baseHeight;
    // With 40 levels in a cycle, level 85 lies two full cycles up and is button 5 of the next one;
    // level 80 leaves a rest of 0 and is the last button of the second cycle.
    const int cycles = level / _levelCount;
    int rest = level % _levelCount;
    float y = _baseHeight + _cycleHeight * float(cycles);
    const auto slotOf = [this](const BgSegment* piece) {
        const auto at = std::find(_segments.begin(), _segments.end(), piece);
        return at == _segments.end() ? -1 : int(at - _segments.begin());
    };
    if (rest == 0) {
        // The last button of a cycle sits in the last piece, below the cycle's top.
        const BgSegment& piece = *_pieces.back();
        if (segment) *segment = slotOf(&piece);
        if (piece.buttonCount() == 0) return y;
        if (x) *x = piece.buttons.back().node->getPositionX();
        return y - (piece.height() - buttonCentre(piece, piece.buttonCount() - 1));
    }
    // Counting starts at the cycle's first piece, wherever recycling has put it in _segments.
    int slot = slotOf(_pieces.front().get());
    if (slot < 0) return y;
    const BgSegment* piece = _segments[size_t(slot)];
    // With 10 buttons a piece, a rest of 25 passes two pieces and ends at button 5 of the third.
    // The loop ends because rest is smaller than the buttons of all pieces together; the slot
    // wraps round as _segments may be rotated.
    while (rest > piece->buttonCount()) {
        y += piece->height();
        rest -= piece->buttonCount();
        slot = (slot + 1) % int(_segments.size());
        piece = _segments[size_t(slot)];
    }
    if (segment) *segment = slot;
    if (x) *x = piece->buttons[size_t(rest - 1)].node->getPositionX();
    return y + buttonCentre(*piece, rest - 1);
}

void LevelSelectScene::gotoLevel(int level) {
    // The furthest the view can go up, or 0 when the road is shorter than the screen.
    const float top = std::max(0.0f, _scroll->getInnerSize().height - kHeight);
    const float y = std::clamp(getOffsetForLevel(level) - kLevelScreenY, 0.0f, top);
    if (_cycleHeight > 0.0f && y + _recycleOffset > _cycleHeight) {
        // A long jump up: move the whole cycle at once rather than piece by piece.
        const int k = int((y + _recycleOffset - _baseHeight) / _cycleHeight);
        for (BgSegment* piece : _segments) {
            piece->node->setPositionY(piece->node->getPositionY() + float(k) * _cycleHeight);
            // Two cycles higher also means two cycles of levels later. The buttons themselves are
            // not refilled here.
            piece->firstLevel += k * _levelCount;
        }
        _recycleOffset -= float(k) * _cycleHeight;
    }
    // The offset moves the road and not the view, so going up is negative.
    _scroll->setContentOffset(engine::Vec2(0.0f, -y));
}

void LevelSelectScene::onScrolled() {
    const engine::Vec2 offset = _scroll->getContentOffset();
    if (offset.y > 0.0f) {
        // The road cannot be pulled above its start; the snap comes back here.
        _scroll->setContentOffset(engine::Vec2::ZERO);
        return;
    }
    if (_mapEnd) {
        // Scroll events come in a row; without this, fades would pile up and one could still dim
        // the picture after its opacity was set back to 255.
        _mapEnd->stopAllActions();
        if (offset.y < _scroll->getMinOffsetY())
            _mapEnd->runAction(engine::FadeTo::create(kEndPieceFadeTime, kEndPieceFadedOpacity));
        else
            _mapEnd->setOpacity(255);
    }
    if (_segments.empty()) return;
    // How far the view has passed the switching point. With a cycle of 3000 and _recycleOffset at
    // -1200, offset -2200 gives d = 1000, which is t, so the lowest piece goes to the top. A fast
    // scroll can move several pieces in one call.
    float d = _recycleOffset - offset.y;
    const float t = _cycleHeight / 3;
    while (d >= t) {
        BgSegment* lowest = _segments.front();
        const BgSegment* highest = _segments.back();
        _segments.pop_front();
        // Centre to centre is half of each height: above a piece centred at 2825, with both 750
        // high, the next one sits at 3575.
        lowest->node->setPositionY(highest->node->getPositionY() + highest->height() / 2 +
                                   lowest->height() / 2);
        lowest->firstLevel = highest->firstLevel > 0 ? highest->firstLevel + highest->buttonCount() : 1;
        lowest->refresh(false);
        _segments.push_back(lowest);
        // The lowest edge has risen by this piece's height, so the switching point and d move by
        // the same amount.
        _recycleOffset -= lowest->height();
        d -= lowest->height();
    }
    // True once the bottom of the view comes down to the lowest piece's bottom edge. It stops at
    // the piece that starts with level 1, as only the fixed first stretch lies below.
    while (-d >= t && _segments.front()->firstLevel > 1) {
        BgSegment* highest = _segments.back();
        const BgSegment* lowest = _segments.front();
        _segments.pop_back();
        highest->node->setPositionY(lowest->node->getPositionY() - lowest->height() / 2 -
                                    highest->height() / 2);
        // Counted backwards from the piece above: under a piece starting at level 41, one with 10
        // buttons starts at 31.
        highest->firstLevel = lowest->firstLevel - highest->buttonCount();
        highest->refresh(false);
        _segments.push_front(highest);
        _recycleOffset += highest->height();
        d += highest->height();
    }
}

void LevelSelectScene::refreshDaily() {
    if (!_dailyReady) return;
    GameData* data = GameData::getInstance();
    // The same rule as in checkDueDialogs(): one day after the midnight stored at the last
    // collection.
    _dailyReady->setVisible(GameData::now() >= data->getLastDailyRewardTime() + GameData::kDaySeconds);
}

void LevelSelectScene::initChilds() {
    if (_goldLabel) _goldLabel->setString(std::to_string(GameData::getInstance()->getTotalGold()));
}

// Saves the music and effects switches as the sound manager has them now; the destructor calls it.
void LevelSelectScene::setState() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey("MusicOn", pro::SoundManager::isBgMusicOn());
    store.setBoolForKey("SoundEffectOn", pro::SoundManager::isEffectsOn());
    store.flush();
}

void LevelSelectScene::startLevel(int level) {
    // Made current before the game scene is created, so that scene can take the level from
    // LevelManager. A level that is refused starts nothing.
    if (!levels().setCurrentLevel(level)) return;
    pro::SoundManager::playEffectSound(kLevelStartSound);
    engine::Scene* game = MetaHooks::createGameScene ? MetaHooks::createGameScene() : nullptr;
    if (!game) {
        engine::log("LevelSelectScene: no game scene to start level %d in", level);
        return;
    }
    engine::Director::getInstance().pushScene(engine::TransitionFade::create(kStartFade, game));
}

void LevelSelectScene::onSelectLevel(engine::Widget* button) {
    const int level = button->getTag();
    if (!levels().setCurrentLevel(level)) return;
    pro::SoundManager::playEffectSound(kClickSound);
    if (MetaHooks::createLevelDialog) {
        // Runs only if the dialog calls it, and finds the map anew then, so it does not hold this
        // layer's pointer.
        auto play = [level] { getInstance()->startLevel(level); };
        if (pro::Popup* dialog = MetaHooks::createLevelDialog(level, play)) dialog->show(this, kDialogZOrder);
    }
    pro::SoundManager::playEffectSound(kLevelStartSound);
}

void LevelSelectScene::showDailyBonusDialog() {
    if (DailyBonusDialog* dialog = DailyBonusDialog::create()) dialog->show(this, kDialogZOrder);
    pro::SoundManager::playEffectSound(kDailyBonusSound);
}

void LevelSelectScene::showExitDialog() {
    pro::SoundManager::playEffectSound(kClickSound);
    if (ExitGameDialog* dialog = ExitGameDialog::create()) dialog->show(this, kDialogZOrder);
}

void LevelSelectScene::showSettingDialog() {
    if (SettingDialog* dialog = SettingDialog::create()) dialog->show(this, kDialogZOrder);
}

void LevelSelectScene::showMapNavDialog() {
    MapDialog* dialog = MapDialog::getInstance();
    // There is one shared map dialog; if it has a parent it is already on show and must not be
    // added twice.
    if (!dialog || dialog->getParent()) return;
    // Listeners left from an earlier use of the shared dialog must not fire for this one.
    dialog->onShowListener = {};
    dialog->onCloseListener = {};
    dialog->show(this, kDialogZOrder);
}

void LevelSelectScene::onEnter() {
    ScaledLayer::onEnter();
    MetaHooks::call(MetaHooks::hideBanner);
}

// Waits for the end of the transition, since until then the outgoing scene is still drawn and its
// textures are in use.
void LevelSelectScene::onEnterTransitionDidFinish() {
    ScaledLayer::onEnterTransitionDidFinish();
    // The screens before the map (splash, start) or over it (a level) are gone: so are their
    // full-screen pictures, a few megabytes each.
    engine::TextureCache::getInstance().removeUnusedTextures();
    initChilds();
    registerBackKey();
    checkDueDialogs();
}

void LevelSelectScene::registerBackKey() {
    // The map can be entered many times, so the listener is made once and registered again only
    // when it is not registered.
    if (!_backKey) {
        _backKey = engine::EventListenerKeyboard::create();
        _backKey->onKeyReleased = [this](int keyCode, engine::Event* event) {
            if (keyCode != engine::KEY_BACK && keyCode != engine::KEY_BACKSPACE) return;
            // Keeps the same key press from reaching other listeners as well.
            event->stopPropagation();
            showExitDialog();
        };
    }
    if (!_backKey->isRegistered())
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            _backKey.get(), this);
}

// The early returns set the priority: the daily bonus first, then the rating request, then the
// showPopWindow hook.
void LevelSelectScene::checkDueDialogs() {
    refreshDaily();
    GameData* data = GameData::getInstance();
    const int top = data->topLevel;
    if (top >= kDailyBonusFromLevel &&
        GameData::now() >= data->getLastDailyRewardTime() + GameData::kDaySeconds) {
        showDailyBonusDialog();
        return;
    }
    const int days = data->getLastRateAbsDays();
    // A player who already agreed to rate is asked again after 14 days, others after 7. A first
    // request counts as 7 days old and so passes. A rise of 50 levels since the last request is
    // enough by itself: agreed 10 days ago at level 70, the player is asked again at 120.
    const bool eligible = days >= kRatingWaitDays && (!data->isRateClickOk() || days >= kRatingAgainDays);
    if (top >= kRatingFromLevel && (eligible || top - data->getLastRateLevelId() >= kRatingLevelGap)) {
        if (RateDailog* dialog = RateDailog::create()) dialog->show(this, kDialogZOrder);
        // Recorded when the request is made, whatever the answer, so the next visit to the map
        // does not ask again.
        data->setRateAbsDays();
        data->setRateLevelId(top);
        return;
    }
    if (top >= kDailyBonusFromLevel) MetaHooks::call(MetaHooks::showPopWindow);
}
