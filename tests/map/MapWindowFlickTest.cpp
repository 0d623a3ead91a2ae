// The map's flicks made with the mouse in a real window on a virtual display: the window's mouse
// events reach the road as the headless finger does, and a quick flick moves it as far.
#include "MapFlicks.h"
#include "support/XvfbDisplay.h"

#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <memory>

namespace {

class MapWindowFlickTest : public MapFixture {
protected:
    void SetUp() override {
        display = std::make_unique<XvfbDisplay>();
        if (display->name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
        engine::Window::Options options;
        options.vsync = false;
        if (!window.open(options)) GTEST_SKIP() << "no GLES 2 window on the virtual display";
        MapFixture::SetUp();
        window.refreshSize(); // the fixture reset the director: it learns the window's frame again
    }
    void TearDown() override {
        MapFixture::TearDown();
        window.close();
        display.reset();
    }

    // One left-button mouse event at a window point, handled as the host's frame loop does.
    void mouse(Uint32 type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = int(x);
            event.motion.y = int(y);
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = int(x);
            event.button.y = int(y);
        }
        event.button.windowID = 0;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::unique_ptr<XvfbDisplay> display;
    engine::Window window;
};

TEST_F(MapWindowFlickTest, AQuickMouseFlickMovesTheRoadAsFarAsTheSameFlickHeadless) {
    progress(45);
    GameData::getInstance()->setRateAbsDays();
    LevelSelectScene* map = openMap();
    ASSERT_TRUE(window.processEvents()); // what the display said when the window opened
    const auto byMouse = [this](const MapFlick& flick) {
        mouse(SDL_MOUSEBUTTONDOWN, kFlickX, flick.fromY);
        for (int i = 1; i <= flick.frames; ++i) {
            ASSERT_TRUE(window.processEvents());
            stepFrame();
            mouse(SDL_MOUSEMOTION, kFlickX, flickY(flick, i));
        }
        mouse(SDL_MOUSEBUTTONUP, kFlickX, flick.toY);
        ASSERT_TRUE(window.processEvents());
    };
    for (const MapFlick& flick : quickFlicks()) {
        const float inWindow = screensMoved(map, flick, byMouse);
        EXPECT_GE(inWindow, 1.0f) << flick.name;
        EXPECT_LE(inWindow, 3.0f) << flick.name;
        EXPECT_NEAR(inWindow, screensMoved(map, flick, flickByFinger), 0.01f) << flick.name;
    }
}

} // namespace
