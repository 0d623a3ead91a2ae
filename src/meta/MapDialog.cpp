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
#include <string>

namespace {

constexpr const char* kLayout = "dialog/MapDlgNew.csb";
constexpr const char* kNodeLayout = "dialog/MapNavNode.csb";
constexpr const char* kFrames = "images/plist/mapnav/";
constexpr const char* kFont = "Font/fnt_common.fnt";
constexpr float kListWidth = 450.0f;
// One background slice is 124 units tall; a chapter is 220.
constexpr float kSliceHeight = 124.0f;
constexpr float kSlicesPerChapter = 1.7741935f;
constexpr int kExtraSlices = 3;
constexpr float kRoadX = 200.0f;
constexpr float kLineX = 80.0f;
constexpr float kLineScaleX = 1.7f;
constexpr float kNodeX = -10.0f;
constexpr float kEvenLevelX = 170.0f;
constexpr float kOddLevelX = 250.0f;
constexpr float kBigNumberScale = 0.9f;
constexpr int kLandmarkCount = 5;
// The sign over the road beyond the last chapter.
constexpr const char* kComingText = "More chapters\ncoming soon!";
constexpr float kComingFontSize = 40.0f;
const engine::Color3B kComingOutline{92, 40, 70};
constexpr float kComingOutlineSize = 3.0f;

// A sprite of a navigator frame; an empty one when the sheet is not loaded.
engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kFrames + name);
    return sprite ? sprite : engine::Sprite::create();
}

// Backdrop slices first .. last-1, tiling the list from its lower-left corner.
void addSlices(engine::Node* container, int first, int last) {
    for (int i = first; i < last; ++i) {
        engine::Sprite* slice = frameSprite("slide_scene_slice.png");
        slice->setAnchorPoint(engine::Vec2::ZERO);
        slice->setPosition(0.0f, float(i) * kSliceHeight);
        container->addChild(slice);
    }
}

std::string roadFrame(bool unlocked, int chapter) {
    return std::string("map_road_") + (unlocked ? "1" : "0") + (chapter % 2 == 0 ? "a" : "b") + ".png";
}

} // namespace

MapDialog* MapDialog::_instance = nullptr;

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
    _scroll = dynamic_cast<engine::ScrollView*>(pro::Util::getChildByName(root, "scroll"));
    return true;
}

void MapDialog::buildList() {
    engine::ScrollView* scroll = _scroll;
    if (!scroll || _listBuilt) return;
    _listBuilt = true;
    const int levelCount = pro::LevelManager::getInstance()->levelCount;
    const int chapters = (levelCount + kChapterSize - 1) / kChapterSize;
    const int rows = chapters + 1;
    const engine::Size inner(kListWidth, float(rows) * kChapterHeight);
    scroll->setInnerSize(inner);
    engine::Node* container = engine::Node::create();
    container->setContentSize(inner);
    scroll->addChild(container);
    const int slices = int(std::ceil(float(levelCount) / kChapterSize * kSlicesPerChapter)) + kExtraSlices;
    addSlices(container, 0, slices);
    for (int i = 0; i < chapters; ++i)
        buildChapter(container, i, levelCount);
    decorateBeyondTheLastChapter(container, chapters, slices);
    const int top = GameData::getInstance()->topLevel;
    const int topChapter = (top + kChapterSize - 1) / kChapterSize;
    scroll->jumpToPercent(100.0f - float(topChapter - 1) / float(rows) * 100.0f);
}

void MapDialog::decorateBeyondTheLastChapter(engine::Node* container, int chapters, int slices) {
    // A short list leaves the top of the panel bare: the backdrop goes on up to the top, the road
    // runs on, locked, into the chapters still to come, and a sign says they are coming.
    const float view = _scroll->getContentSize().height;
    addSlices(container, slices, int(std::ceil(view / kSliceHeight)));
    int next = chapters;
    for (; float(next) * kChapterHeight < view; ++next) {
        engine::Sprite* road = frameSprite(roadFrame(false, next));
        road->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        road->setPosition(kRoadX, float(next) * kChapterHeight);
        container->addChild(road);
    }
    if (next == chapters) return;
    if (engine::Text* sign = engine::Text::create(kComingText, "", kComingFontSize)) {
        sign->setOutline(kComingOutline, kComingOutlineSize);
        sign->setPosition(kListWidth / 2, (float(chapters) * kChapterHeight + view) / 2);
        container->addChild(sign, 1);
    }
}

void MapDialog::buildChapter(engine::Node* container, int i, int levelCount) {
    const int first = i * kChapterSize + 1;
    const float top = float(i + 1) * kChapterHeight;
    engine::Sprite* line = frameSprite("map_line.png");
    line->setPosition(kLineX, top);
    line->setScaleX(kLineScaleX);
    container->addChild(line);

    engine::Node* node = pro::Util::loadCsb(kNodeLayout);
    node->setPosition(kNodeX, float(i) * kChapterHeight + kChapterHeight / 2);
    container->addChild(node, 1);

    engine::Sprite* badge = frameSprite("map_level.png");
    badge->setPosition(i % 2 == 0 ? kEvenLevelX : kOddLevelX, top);
    container->addChild(badge, 1);
    const int lastLevel = std::min(levelCount, first + kChapterSize - 1);
    if (engine::TextBMFont* number = engine::TextBMFont::create(std::to_string(lastLevel), kFont)) {
        number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        if (lastLevel > 99) number->setScale(kBigNumberScale);
        badge->addChild(number);
    }

    engine::Sprite* road = engine::Sprite::create();
    road->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    road->setPosition(kRoadX, float(i) * kChapterHeight);
    container->addChild(road);

    auto* button = dynamic_cast<engine::Button*>(pro::Util::getChildByName(node, "btn_mapnav"));
    auto* stars = dynamic_cast<engine::Text*>(pro::Util::getChildByName(node, "lbl_starnumber"));
    _chapters.push_back({first, std::min(kChapterSize, levelCount - first + 1), button, stars, road});
    if (button) {
        const Chapter& chapter = _chapters.back();
        button->setNormalPicture(std::string(kFrames) + "BC_landmark_symbol_" +
                                 std::to_string(i % kLandmarkCount + 1) + ".png");
        const int first = chapter.firstLevel;
        DialogButtons::bind(button, true, [this, first] { openChapter(first); });
    }
}

void MapDialog::updateChapters() {
    GameData* data = GameData::getInstance();
    for (size_t i = 0; i < _chapters.size(); ++i) {
        const Chapter& chapter = _chapters[i];
        const bool unlocked = data->topLevel >= chapter.firstLevel;
        int total = 0;
        for (int level = chapter.firstLevel; unlocked && level < chapter.firstLevel + chapter.size; ++level)
            total += data->getLevelStar(level);
        chapter.road->setSpriteFrame(std::string(kFrames) + roadFrame(unlocked, int(i)));
        if (chapter.button) {
            chapter.button->setEnabled(unlocked);
            chapter.button->setBright(unlocked);
        }
        if (chapter.stars)
            chapter.stars->setString(std::to_string(total) + " / " + std::to_string(chapter.size * 3));
    }
}

void MapDialog::openChapter(int firstLevel) {
    pro::LevelManager::getInstance()->setCurrentLevel(firstLevel);
    LevelSelectScene::getInstance()->refresh(false);
    close();
}

void MapDialog::onBeforeShow() {
    // The list is built the first time it is shown, not with the map: most visits never open it.
    buildList();
    updateChapters();
    setPosition(engine::Director::getInstance().getWinSize().width, 0.0f);
}

engine::FiniteTimeAction* MapDialog::getDefaultShowAction() {
    const float width = engine::Director::getInstance().getWinSize().width;
    return engine::EaseAction::create(engine::MoveBy::create(kSlideTime, engine::Vec2(-width, 0.0f)),
                                      engine::TweenType::BounceIn);
}

engine::FiniteTimeAction* MapDialog::getDefaultCloseAction() {
    const float width = engine::Director::getInstance().getWinSize().width;
    return engine::EaseAction::create(engine::MoveBy::create(kSlideTime, engine::Vec2(width, 0.0f)),
                                      engine::TweenType::BounceOut);
}
