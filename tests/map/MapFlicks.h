#pragma once

#include "MapFixture.h"

#include "engine/ui/ScrollView.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Quick flicks on the map as a player makes them in the 400 x 800 window (window pixels, y down),
// one finger position a frame at 60 frames a second, and how far each moves the road.
struct MapFlick {
    const char* name;
    float fromY, toY;
    int frames;
};

inline const std::vector<MapFlick>& quickFlicks() {
    static const std::vector<MapFlick> flicks{
        {"300 px in 0.3 s low on the screen", 450, 750, 18},
        {"300 px in 0.3 s in the middle", 250, 550, 18},
        {"300 px in 0.3 s high up the road", 80, 380, 18},
        {"300 px in 0.3 s back down the road", 550, 250, 18},
        {"200 px in 0.1 s", 300, 500, 6},
        {"400 px in 0.2 s", 200, 600, 12},
        {"300 px arriving in one frame", 250, 550, 1},
    };
    return flicks;
}

// The finger's window row in frame i of the flick (0 when it presses), on whole pixels as a
// mouse reports it.
inline float flickY(const MapFlick& flick, int i) {
    return std::round(flick.fromY + (flick.toY - flick.fromY) * float(i) / float(flick.frames));
}

// Where a flick starts: a level with road for three screens either way (a screen shows 8 levels).
constexpr int kFlickStartLevel = 30;
constexpr float kFlickX = 200.0f;
constexpr float kScreenOfRoad = 1280.0f;

inline void stepFrame() {
    engine::Director::getInstance().step(1.0f / 60.0f);
}

// A finger position of the window in design coordinates (720 x 1280, y up).
inline engine::Vec2 windowToDesign(float x, float y) {
    return {x * 720.0f / 400.0f, 1280.0f - y * 1280.0f / 800.0f};
}

// The flick made with a finger on the headless game, in design coordinates.
inline void flickByFinger(const MapFlick& flick) {
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    input.dispatchTouchBegan(windowToDesign(kFlickX, flick.fromY));
    for (int i = 1; i <= flick.frames; ++i) {
        stepFrame();
        input.dispatchTouchMoved(windowToDesign(kFlickX, flickY(flick, i)));
    }
    input.dispatchTouchEnded(windowToDesign(kFlickX, flick.toY));
}

// Runs one flick (perform sends its touches, stepping frames) from the start level and returns
// how many screens of road it moved once the road has come to rest.
inline float screensMoved(LevelSelectScene* map, const MapFlick& flick,
                          const std::function<void(const MapFlick&)>& perform) {
    engine::ScrollView* scroll = map->getScrollView();
    map->gotoLevel(kFlickStartLevel);
    stepFrame();
    const float before = scroll->getContentOffset().y;
    perform(flick);
    for (int frames = 0; scroll->isAutoScrolling() && frames < 600; ++frames)
        stepFrame();
    EXPECT_FALSE(scroll->isAutoScrolling()) << flick.name;
    return std::fabs(scroll->getContentOffset().y - before) / kScreenOfRoad;
}
