/*
 * Checks that a text script of taps, drags and keys becomes input events on the right frames, and
 * that bad or oversized scripts are refused with a message naming the line. The play helper parses
 * a script, feeds it frame by frame to the Director's event dispatcher, and returns what listeners
 * on a scene heard as one string, which the first test compares exactly. The other tests use the
 * parser alone, with no scene. The Director is a shared singleton, so play resets it before and
 * after each run.
 */
#include "InputScript.h"

#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine_platform/PeakMemory.h"

using namespace engine;

namespace {

// Runs the script against a scene whose one node logs "frame:event@x,y" for all it hears.
std::string play(const std::string& script, unsigned frames) {
    Director& director = Director::getInstance();
    // The expected logs count from frame 0, so the frame counter must not carry over from an
    // earlier run.
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    std::string log;
    auto note = [&](const char* what, const Vec2& p) {
        char line[64];
        // %g drops needless decimals, so 10.0f is logged as 10. The space at the end separates
        // entries, which is why the expected strings end with one.
        std::snprintf(line, sizeof line, "%u:%s@%g,%g ", director.getTotalFrames(), what, p.x, p.y);
        log += line;
    };
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        note("down", t->getLocation());
        // Returning true claims the touch, so that its moves and its end are delivered here too.
        return true;
    };
    touch->onTouchMoved = [&](Touch* t, Event*) { note("move", t->getLocation()); };
    touch->onTouchEnded = [&](Touch* t, Event*) { note("up", t->getLocation()); };
    auto* keys = EventListenerKeyboard::create();
    auto keyName = [](int code) {
        // Digit key codes are consecutive, so the distance from KEY_0 is the digit: KEY_0 + 9
        // gives "key9".
        return code == KEY_BACK ? std::string("back") : "key" + std::to_string(code - KEY_0);
    };
    // A press is logged with a plus sign and a release without one. Keys have no position, so the
    // empty Vec2 prints as 0,0.
    keys->onKeyPressed = [&](int code, Event*) { note(("+" + keyName(code)).c_str(), {}); };
    keys->onKeyReleased = [&](int code, Event*) { note(keyName(code).c_str(), {}); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, scene);
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);

    InputScript input;
    std::string error;
    EXPECT_TRUE(input.parse(script, "script", error)) << error;
    for (unsigned i = 0; i < frames; ++i) {
        // Events go out before the step, while the frame counter still has the number the script
        // names; step then moves it on.
        input.dispatchFrame(director.getTotalFrames(), director.getEventDispatcher());
        director.step(1.0f / 60);
    }
    director.reset();
    return log;
}

} // namespace

TEST(InputScriptTest, DeliversTapsDragsAndKeysAtTheirFrames) {
    // The script lists frame 2 before frame 0, yet delivery follows frame numbers. A tap is a down
    // and an up in the same frame.
    EXPECT_EQ(play("# a comment\n\n2 tap 10 20\n0 key back\n3 key 1\n", 5),
              "0:+back@0,0 0:back@0,0 2:down@10,20 2:up@10,20 3:+key1@0,0 3:key1@0,0 ");
    // The digits' ends, in script order within a frame.
    EXPECT_EQ(play("1 key 9\n1 key 0\n", 3), "1:+key9@0,0 1:key9@0,0 1:+key0@0,0 1:key0@0,0 ");
    // Three steps from (0,0) to (30,60) move by (10,20) each: down on frame 1, moves on frames 2
    // to 4, and the up on the same frame as the last move.
    EXPECT_EQ(play("1 drag 0 0 30 60 3\n", 6),
              "1:down@0,0 2:move@10,20 3:move@20,40 4:move@30,60 4:up@30,60 ");
    // With no step count a drag takes ten steps, so 100 units make 10 per frame and end on frame
    // 10.
    const std::string defaultSteps = play("0 drag 0 0 100 0\n", 12);
    EXPECT_NE(defaultSteps.find("1:move@10,0 "), std::string::npos) << defaultSteps;
    EXPECT_NE(defaultSteps.find("10:move@100,0 10:up@100,0 "), std::string::npos) << defaultSteps;
}

TEST(InputScriptTest, RejectsMalformedLinesNamingTheLine) {
    // Several rows sit just past an edge: ':' follows '9' in ASCII, 3601 is one step over the
    // longest drag, and 4294967290 plus 10 steps would overflow a 32-bit frame number.
    const char* cases[] = {
        "x tap 1 2",
        "-1 tap 1 2",
        "1 tap 1",
        "1 tap a b",
        "1 tap 1 2 3",
        "1 drag 1 2 3",
        "1 drag 1 2 3 4 0",
        "1 drag 1 2 3 4 -2",
        "1 key enter",
        "1 key 10",
        "1 key :",
        "1 key 1 2",
        "1 key",
        "1 swipe 1 2",
        "1 tap nan 2",
        "1 drag 1 2 3 4 4294967295",
        "1 drag 1 2 3 4 3601",
        "4294967290 drag 1 2 3 4 10",
    };
    for (const char* line : cases) {
        InputScript input;
        std::string error;
        EXPECT_FALSE(input.parse(std::string("0 tap 1 1\n") + line + "\n", "in.txt", error)) << line;
        EXPECT_NE(error.find("in.txt line 2"), std::string::npos) << error;
        EXPECT_TRUE(input.empty());
    }
    InputScript longest;
    std::string error;
    EXPECT_TRUE(longest.parse("0 drag 1 2 3 4 3600\n", "in.txt", error)) << error;
}

TEST(InputScriptTest, AScriptIsBoundedInTotalNotOnlyPerDrag) {
    // A drag of 3600 steps makes 3600 moves plus a down and an up, hence 3602.
    const std::string longDrag = "0 drag 1 2 3 4 3600\n", tap = "5 tap 1 2\n"; // 3602 and 2 events
    auto lines = [](const std::string& line, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += line;
        return text;
    };
    const int drags = int(InputScript::kMostEvents / 3602);
    // Taps fill the room the whole drags leave, two events each, so at most one event stays unused
    // and a further tap must go over.
    const int taps = int(InputScript::kMostEvents - size_t(drags) * 3602) / 2;
    const std::string atTheLimit = lines(longDrag, drags) + lines(tap, taps);
    struct Case {
        std::string script;
        int refusedAt; // 0: accepted
    };
    const Case cases[] = {
        {atTheLimit, 0},
        {atTheLimit + tap, drags + taps + 1},
        {lines(longDrag, 20000), drags + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedAt);
        const long before = peakMemory();
        InputScript input;
        std::string error;
        EXPECT_EQ(input.parse(c.script, "long.txt", error), c.refusedAt == 0) << error;
        // The budget holds for refused scripts as well, so the limit must be applied while events
        // are being made, not after.
        EXPECT_LT(peakMemory() - before, kMemoryBudget);
        if (c.refusedAt == 0) continue;
        EXPECT_EQ(error, "--input: long.txt line " + std::to_string(c.refusedAt) +
                             ": the script makes more than " + std::to_string(InputScript::kMostEvents) +
                             " events");
        EXPECT_TRUE(input.empty());
    }

    // A file past the byte limit is refused before it is parsed (a sparse one: nothing is written).
    const std::string path = testing::TempDir() + "huge-input.txt";
    std::ofstream(path).put('#');
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(path, InputScript::kMostBytes + 1);
    InputScript huge;
    std::string error;
    EXPECT_FALSE(huge.load(path, error));
    EXPECT_EQ(error, "--input: \"" + path + "\" is larger than 64 MiB");
    std::filesystem::remove(path);
}
