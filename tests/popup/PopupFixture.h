/*
 * Supplies the scene, the clock and the input that popup and widget tests share. A test adds its
 * node to the scene, sends touches or keys through the dispatcher, and moves time on by whole
 * frames with step(). Whatever the tested node does not swallow arrives at the board and raises a
 * counter.
 */
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

// A running scene at a fixed 1/60 s step with a "board" below everything that counts the touches
// and key releases reaching it.
class PopupFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The director is a singleton, so each test starts by dropping what the last one left in
        // it.
        director().reset();
        scene = engine::Scene::create();
        director().runWithScene(scene);
        board = engine::Layer::create();
        scene->addChild(board);

        boardTouches = engine::EventListenerTouchOneByOne::create();
        boardTouches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            // Claims the touch. The counter has gone up by then, so it counts presses, not
            // completed taps.
            return true;
        };
        boardKeys = engine::EventListenerKeyboard::create();
        boardKeys->onKeyReleased = [this](int, engine::Event*) { ++keysBelow; };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(boardTouches.get(), board);
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(boardKeys.get(), board);
        step();
    }
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return engine::Director::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            director().step(kFrame);
    }
    // Press and release come with no frame between them; an animation or timed effect of the tap
    // shows only after a later step().
    static void tap(float x, float y) {
        director().getEventDispatcher().dispatchTouchBegan({x, y});
        director().getEventDispatcher().dispatchTouchEnded({x, y});
    }
    static void pressBack(int keyCode) {
        director().getEventDispatcher().dispatchKeyPressed(keyCode);
        director().getEventDispatcher().dispatchKeyReleased(keyCode);
    }

    // Plain pointers: the running scene belongs to the director and the board to the scene, so
    // neither may be used after a reset.
    engine::Scene* scene = nullptr;
    engine::Layer* board = nullptr;
    // Held here so that a test can still ask a listener for its state, such as whether it is
    // paused.
    engine::RefPtr<engine::EventListenerTouchOneByOne> boardTouches;
    engine::RefPtr<engine::EventListenerKeyboard> boardKeys;
    // Both counters add up over a whole test, so one that loops over cases has to zero them
    // itself.
    int touchesBelow = 0;
    int keysBelow = 0;
};
