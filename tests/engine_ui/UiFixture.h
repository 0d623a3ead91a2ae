#pragma once

#include "CoreFixture.h"

#include "engine/event/EventDispatcher.h"

// The core fixture (headless director, one running scene, fixed 1/60 s step) with touches
// injected in design coordinates.
class UiTest : public CoreTest {
protected:
    static void step(int frames = 1) { CoreTest::step(kFrame, frames); }
    static engine::EventDispatcher& input() { return engine::Director::getInstance().getEventDispatcher(); }
    static void tap(const engine::Vec2& p) {
        input().dispatchTouchBegan(p);
        step();
        input().dispatchTouchEnded(p);
        step();
    }
    // A finger from a to b in the given number of frames, one move a frame, then lifted.
    static void drag(const engine::Vec2& a, const engine::Vec2& b, int frames, bool lift = true) {
        input().dispatchTouchBegan(a);
        step();
        for (int i = 1; i <= frames; ++i) {
            input().dispatchTouchMoved(a + (b - a) * (float(i) / float(frames)));
            step();
        }
        if (lift) input().dispatchTouchEnded(b);
    }
};
