/*
 * Slides in a scrollable list of chapters, the first at the bottom; tapping an unlocked one moves
 * the level map to its first level. Before each show, onBeforeShow() builds the list if needed and
 * then reads the progress into _chapters. Nodes are made lazily: scrolling calls buildVisible(),
 * which creates the slices and chapters in view and keeps them. State is stored apart from the
 * nodes, so updateChapters() can work out unlocks and stars for chapters not built yet, and
 * applyChapter() paints them once they are.
 */
#include "meta/MapDialog.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"

#include "engine/action/EaseAction.h"
#include "engine/action/MoveBy.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "level/LevelManager.h"
#include "meta/DialogButtons.h"
#include "meta/GameData.h"
#include "meta/LevelSelectScene.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

namespace {

constexpr const char* kLayout = "dialog/MapDlgNew.csb";
constexpr const char* kNodeLayout = "dialog/MapNavNode.csb";
constexpr const char* kFrames = "images/plist/mapnav/";
constexpr const char* kFont = "Font/fnt_common.fnt";
constexpr float kListWidth = 450.0f;
// One background slice is 124 units tall; a chapter is 220.
constexpr float kSliceHeight = 124.0f;
// This is 220 / 124, the chapter height over the slice height, and has to change with either of
// them.
constexpr float kSlicesPerChapter = 1.7741935f;
constexpr int kExtraSlices = 3;
constexpr float kRoadX = 200.0f;
constexpr float kLineX = 80.0f;
constexpr float kLineScaleX = 1.7f;
constexpr float kNodeX = -10.0f;
// A badge's x goes by the zero-based chapter index, not by a level number: the first chapter,
// index 0, takes kEvenLevelX.
constexpr float kEvenLevelX = 170.0f;
constexpr float kOddLevelX = 250.0f;
constexpr float kBigNumberScale = 0.9f;
constexpr int kLandmarkCount = 5;
// Chapters are made in the order they scroll into view; the layers keep the picture the same.
enum Layer { kSliceLayer = -2, kLineLayer = -1, kRoadLayer = 0, kNodeLayer = 1 };
// The sign over the road beyond the last chapter.
constexpr const char* kComingText = "More chapters\ncoming soon!";
constexpr float kComingFontSize = 40.0f;
const engine::Color3B kComingOutline{92, 40, 70};
constexpr float kComingOutlineSize = 3.0f;

// A sprite of a navigator frame; an empty one when the sheet is not loaded.
engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kFrames + name);
    // Callers use the result without a null check, so a missing frame must still give a sprite.
    return sprite ? sprite : engine::Sprite::create();
}

// The digit is the lock state and the letter alternates with the zero-based index: unlocked
// chapter 3 gives map_road_1b.png.
std::string roadFrame(bool unlocked, int chapter) {
    return std::string("map_road_") + (unlocked ? "1" : "0") + (chapter % 2 == 0 ? "a" : "b") + ".png";
}

} // namespace

MapDialog* MapDialog::_instance = nullptr;

// _instance is set only once init() succeeds, so after a failure the caller gets null and the next
// call tries again. The reference from new is kept until destroyInstance().
MapDialog* MapDialog::getInstance() {
    if (!_instance) {
        auto* dialog = new MapDialog();
        if (!dialog->init()) {
            delete dialog;
            return nullptr;
        }
        _instance = dialog;
    }
    return _instance;
}

void MapDialog::destroyInstance() {
    if (!_instance) return;
    MapDialog* dialog = _instance;
    // Cleared before the teardown, so nothing run by the removal can reach this dialog through
    // _instance.
    _instance = nullptr;
    dialog->removeFromParent();
    dialog->release();
}

bool MapDialog::init() {
    if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
    closeOnBack = true;
    engine::Node* root = pro::Util::loadCsb(kLayout);
    pro::ScaledLayer::addRootChild(this, root);
    DialogButtons::bind(root, "btn_close", true, [this] { close(); });
    // Null when the layout has no ScrollView of that name; buildList() then returns early and
    // _chapters stays empty.
    _scroll = dynamic_cast<engine::ScrollView*>(pro::Util::getChildByName(root, "scroll"));
    return true;
}

void MapDialog::buildList() {
    engine::ScrollView* scroll = _scroll;
    // _container doubles as the built flag: later shows keep the existing nodes and do not jump
    // again.
    if (!scroll || _container) return;
    const int levelCount = pro::LevelManager::getInstance()->levelCount;
    // Rounds up so that a part-filled chapter counts: with 15 to a chapter, 32 levels give (32 +
    // 14) / 15 = 3.
    const int chapters = (levelCount + kChapterSize - 1) / kChapterSize;
    // The extra row leaves room for the last chapter's line and badge, which sit on its top edge.
    const int rows = chapters + 1;
    const engine::Size inner(kListWidth, float(rows) * kChapterHeight);
    scroll->setInnerSize(inner);
    _container = engine::Node::create();
    _container->setContentSize(inner);
    scroll->addChild(_container);
    for (int i = 0; i < chapters; ++i) {
        const int first = i * kChapterSize + 1;
        _chapters.push_back({first, std::min(kChapterSize, levelCount - first + 1)});
    }
    // The backdrop runs past the last chapter, and at least up to the top of the panel.
    const int slices = int(std::ceil(float(levelCount) / kChapterSize * kSlicesPerChapter)) + kExtraSlices;
    const float view = scroll->getContentSize().height;
    // With 30 levels, 15 to a chapter, slices is ceil(3.55) + 3 = 7, or 868 units; a view 1000
    // units high raises that to ceil(1000 / 124) = 9.
    _sliceBuilt.assign(size_t(std::max(slices, int(std::ceil(view / kSliceHeight)))), false);
    decorateBeyondTheLastChapter(chapters);
    scroll->setScrollListener([this](engine::ScrollView*, engine::ScrollView::EventType type) {
        if (type == engine::ScrollView::EventType::Scrolling) buildVisible();
    });
    const int top = GameData::getInstance()->topLevel;
    const int topChapter = (top + kChapterSize - 1) / kChapterSize;
    // 100 percent is the bottom, where the first chapter lies. If the top level is in chapter 3
    // and there are 5 rows, the jump goes to 100 - 2 / 5 * 100 = 60.
    scroll->jumpToPercent(100.0f - float(topChapter - 1) / float(rows) * 100.0f);
    // Fills the opening view without counting on the jump to raise a Scrolling event; anything
    // already built is skipped.
    buildVisible();
}

// The offset is negated to get the visible range in list coordinates. A view from 300 to 800
// covers slices 2 to 6 and chapters 1 to 3; the end index is exclusive.
void MapDialog::buildVisible() {
    const float bottom = -_scroll->getContentOffset().y;
    const float top = bottom + _scroll->getContentSize().height;
    const auto span = [bottom, top](float step, size_t count) {
        // The clamps keep the indices valid when the view reaches past either end of the list.
        const int low = std::max(0, int(std::floor(bottom / step)));
        const int high = std::min(int(count), int(std::ceil(top / step)));
        return std::pair{low, high};
    };
    const auto [firstSlice, endSlice] = span(kSliceHeight, _sliceBuilt.size());
    for (int i = firstSlice; i < endSlice; ++i)
        buildSlice(i);
    const auto [firstChapter, endChapter] = span(kChapterHeight, _chapters.size());
    for (int i = firstChapter; i < endChapter; ++i)
        buildChapter(i);
}

void MapDialog::buildSlice(int i) {
    if (_sliceBuilt[size_t(i)]) return;
    _sliceBuilt[size_t(i)] = true;
    engine::Sprite* slice = frameSprite("slide_scene_slice.png");
    slice->setAnchorPoint(engine::Vec2::ZERO);
    slice->setPosition(0.0f, float(i) * kSliceHeight);
    _container->addChild(slice, kSliceLayer);
}

void MapDialog::decorateBeyondTheLastChapter(int chapters) {
    // A short list leaves the top of the panel bare: the road runs on, locked, into the chapters
    // still to come, and a sign says they are coming.
    const float view = _scroll->getContentSize().height;
    int next = chapters;
    // With 2 chapters and a view of 900, locked roads go at 440, 660 and 880, and the sign is
    // centred at (440 + 900) / 2 = 670. Counting on from the last index keeps the two road
    // pictures alternating.
    for (; float(next) * kChapterHeight < view; ++next) {
        engine::Sprite* road = frameSprite(roadFrame(false, next));
        road->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        road->setPosition(kRoadX, float(next) * kChapterHeight);
        _container->addChild(road, kRoadLayer);
    }
    if (next == chapters) return;
    if (engine::Text* sign = engine::Text::create(kComingText, "", kComingFontSize)) {
        sign->setOutline(kComingOutline, kComingOutlineSize);
        sign->setPosition(kListWidth / 2, (float(chapters) * kChapterHeight + view) / 2);
        _container->addChild(sign, kNodeLayer);
    }
}

void MapDialog::buildChapter(int i) {
    Chapter& chapter = _chapters[size_t(i)];
    if (chapter.road) return;
    const float top = float(i + 1) * kChapterHeight;
    engine::Sprite* line = frameSprite("map_line.png");
    line->setPosition(kLineX, top);
    line->setScaleX(kLineScaleX);
    _container->addChild(line, kLineLayer);

    engine::Node* node = pro::Util::loadCsb(kNodeLayout);
    node->setPosition(kNodeX, float(i) * kChapterHeight + kChapterHeight / 2);
    _container->addChild(node, kNodeLayer);

    engine::Sprite* badge = frameSprite("map_level.png");
    badge->setPosition(i % 2 == 0 ? kEvenLevelX : kOddLevelX, top);
    _container->addChild(badge, kNodeLayer);
    const int lastLevel = chapter.firstLevel + chapter.size - 1;
    if (engine::TextBMFont* number = engine::TextBMFont::create(std::to_string(lastLevel), kFont)) {
        number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        if (lastLevel > 99) number->setScale(kBigNumberScale);
        badge->addChild(number);
    }

    // Made without a frame, since that depends on the lock state. A non-null road also marks the
    // chapter as built, so it must be set before applyChapter() is called below.
    chapter.road = engine::Sprite::create();
    chapter.road->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    chapter.road->setPosition(kRoadX, float(i) * kChapterHeight);
    _container->addChild(chapter.road, kRoadLayer);

    chapter.button = dynamic_cast<engine::Button*>(pro::Util::getChildByName(node, "btn_mapnav"));
    chapter.stars = dynamic_cast<engine::Text*>(pro::Util::getChildByName(node, "lbl_starnumber"));
    if (chapter.button) {
        // The landmark pictures repeat every five chapters: index 4 shows symbol 5 and index 5
        // shows symbol 1 again.
        chapter.button->setNormalPicture(std::string(kFrames) + "BC_landmark_symbol_" +
                                         std::to_string(i % kLandmarkCount + 1) + ".png");
        const int first = chapter.firstLevel;
        DialogButtons::bind(chapter.button, true, [this, first] { openChapter(first); });
    }
    applyChapter(i);
}

void MapDialog::applyChapter(int i) {
    const Chapter& chapter = _chapters[size_t(i)];
    // updateChapters() also comes here for chapters that have no nodes yet; buildChapter() calls
    // again when it makes them.
    if (!chapter.road) return;
    chapter.road->setSpriteFrame(std::string(kFrames) + roadFrame(chapter.unlocked, i));
    if (chapter.button) {
        chapter.button->setEnabled(chapter.unlocked);
        chapter.button->setBright(chapter.unlocked);
    }
    // Three stars a level, counted on the chapter's real size, so a last chapter of 2 levels reads
    // out of 6.
    if (chapter.stars)
        chapter.stars->setString(std::to_string(chapter.starTotal) + " / " +
                                 std::to_string(chapter.size * 3));
}

void MapDialog::updateChapters() {
    GameData* data = GameData::getInstance();
    const int levelCount = pro::LevelManager::getInstance()->levelCount;
    const std::vector<int> stars = data->getLevelStars(1, levelCount);
    for (size_t i = 0; i < _chapters.size(); ++i) {
        Chapter& chapter = _chapters[i];
        chapter.unlocked = data->topLevel >= chapter.firstLevel;
        // Level 1 is at index 0, so a chapter starting at level 16 sums from index 15. The vector
        // must hold an entry for each level up to the chapter's last.
        const auto begin = stars.begin() + (chapter.firstLevel - 1);
        chapter.starTotal = chapter.unlocked ? std::accumulate(begin, begin + chapter.size, 0) : 0;
        applyChapter(int(i));
    }
}

void MapDialog::openChapter(int firstLevel) {
    // The level has to be set before refresh(), which scrolls the map to the current level.
    pro::LevelManager::getInstance()->setCurrentLevel(firstLevel);
    LevelSelectScene::getInstance()->refresh(false);
    close();
}

void MapDialog::onBeforeShow() {
    // The list is built the first time it is shown, not with the map: most visits never open it.
    buildList();
    // Must follow buildList(), which fills _chapters. It runs on every show, so progress made
    // since the last one appears.
    updateChapters();
    // Parks the dialog one screen width to the right; the show action is a relative move of -width
    // and ends at x = 0 only from here.
    setPosition(engine::Director::getInstance().getWinSize().width, 0.0f);
}

engine::FiniteTimeAction* MapDialog::getDefaultShowAction() {
    const float width = engine::Director::getInstance().getWinSize().width;
    return engine::EaseAction::create(engine::MoveBy::create(kSlideTime, engine::Vec2(-width, 0.0f)),
                                      engine::TweenType::BounceIn);
}

// Undoes the show move, taking the dialog from x = 0 back off the right edge.
engine::FiniteTimeAction* MapDialog::getDefaultCloseAction() {
    const float width = engine::Director::getInstance().getWinSize().width;
    return engine::EaseAction::create(engine::MoveBy::create(kSlideTime, engine::Vec2(width, 0.0f)),
                                      engine::TweenType::BounceOut);
}
