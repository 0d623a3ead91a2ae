#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "meta/BgSegment.h"
#include "pro/ScaledLayer.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {
class EventListenerKeyboard;
class TextBMFont;
class Widget;
} // namespace engine

// The level map: a scrolling road of level buttons with the gold, settings, chapter navigator and
// daily-bonus buttons on top. Four road pieces are recycled from one end of the road to the other
// as the player scrolls, so any number of levels needs four pieces. Each time the map has come on
// screen it opens the daily bonus or asks for a rating when either is due.
//
// One map layer lives at a time (_instance); it keeps its own scene alive so the game scene can be
// pushed over it and popped back.
class LevelSelectScene : public pro::ScaledLayer {
public:
    static constexpr int kDialogZOrder = 11;
    static constexpr int kButtonZOrder = 10;
    static constexpr int kChapterSize = 15;
    static constexpr int kDailyBonusFromLevel = 6;
    static constexpr int kRatingFromLevel = 11;
    static constexpr float kStartFade = 1.0f;
    // The marker stands this far below the centre of its level's button node.
    static constexpr float kMarkerDrop = 144.0f;

    // A new scene holding a new map layer (which becomes _instance).
    static engine::Scene* createScene();
    // The map layer, made with its scene when there is none.
    static LevelSelectScene* getInstance();
    // Lets the map go (tests, shutdown).
    static void destroyInstance();
    static LevelSelectScene* create();
    ~LevelSelectScene() override;
    bool init() override;

    // Re-reads the progress, sets where the map ends and scrolls to the current level; force also
    // renumbers every button and moves the marker.
    void refresh(bool force);
    // Scrolls so the level's button sits a third of the screen above the bottom.
    void gotoLevel(int level);
    // The road height of the level's button centre; optionally the slot of its piece in the
    // current order (-1 when the piece is not in place) and its x.
    float getOffsetForLevel(int level, int* segment = nullptr, float* x = nullptr) const;
    // The ready mark of the daily button.
    void refreshDaily();
    void initChilds();
    // Mirrors the sound switches into "MusicOn" and "SoundEffectOn".
    void setState();
    void startLevel(int level);
    void onSelectLevel(engine::Widget* button);
    void showDailyBonusDialog();
    void showExitDialog();
    void showSettingDialog();
    void showMapNavDialog();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    engine::ScrollView* getScrollView() const { return _scroll; }
    const std::deque<BgSegment*>& getSegments() const { return _segments; }
    engine::Node* getMarker() const { return _marker; }
    engine::Node* getEndPiece() const { return _mapEnd; }
    engine::Node* getCoinIcon() const { return _coinIcon; }
    int getLevelCount() const { return _levelCount; }
    float getCycleHeight() const { return _cycleHeight; }

    static LevelSelectScene* _instance;
    // Set before the map is built: the marker glides up from the previous level.
    static bool _topLevelSuccesed;

protected:
    LevelSelectScene() = default;

private:
    void attachRoadCamera();
    void buildTopBar();
    void buildRoad();
    void placeMarker();
    void onScrolled();
    void recycleUp();
    void recycleDown();
    void checkDueDialogs();
    void registerBackKey();
    // The first button of a fit-corrected top-bar control moved onto the layer.
    engine::Node* liftToLayer(engine::Node* ui, const char* name);

    std::vector<std::unique_ptr<BgSegment>> _pieces;
    std::deque<BgSegment*> _segments;
    int _levelCount = 0;
    float _cycleHeight = 0.0f;
    float _baseHeight = 0.0f;
    float _recycleOffset = 0.0f;
    engine::ScrollView* _scroll = nullptr;
    engine::Node* _mapEnd = nullptr;
    engine::Node* _marker = nullptr;
    engine::TextBMFont* _goldLabel = nullptr;
    engine::Node* _coinIcon = nullptr;
    engine::Node* _dailyReady = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> _backKey;

    // The scene of _instance, retained while the map lives.
    static engine::Scene* _scene;
};
