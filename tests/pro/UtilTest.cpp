/*
 * Checks text formatting, swipe detection and grid directions through tables of inputs and
 * expected results. The tables put their rows at the borders where a result changes form, such as
 * 999 and 1000 or 3599 and 3600 seconds. The calls share no state, so the rows can be reordered or
 * extended freely, and a failing row prints its input.
 */
#include "pro/Util.h"
#include "pro/Direction.h"

#include <gtest/gtest.h>

#include <climits>

using pro::Direction;
using pro::Direction8;
using pro::Util;

TEST(Util, CommaStrings) {
    struct Case {
        int n;
        const char* sep;
        const char* text;
    };
    // Groups keep their leading zeros, as in 1 000 005, and the sign neither counts as a digit nor
    // gets a separator after it. INT_MIN has no positive counterpart in int, so an implementation
    // that simply negates n would overflow there.
    const Case cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {1234, ",", "1,234"},
        {999999, ",", "999,999"},
        {1000000, ",", "1,000,000"},
        {1234567, ",", "1,234,567"},
        {1000005, " ", "1 000 005"},
        {1234567890, ",", "1,234,567,890"},
        {INT_MAX, ".", "2.147.483.647"},
        {-999, ",", "-999"},
        {-1234, ",", "-1,234"},
        {INT_MIN, ",", "-2,147,483,648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::getCommaString(c.n, c.sep), c.text) << c.n;
    EXPECT_EQ(Util::getString(-42), "-42");
}

TEST(Util, TimeStrings) {
    struct Case {
        int seconds;
        bool pad;
        const char* text;
    };
    // Padding affects only the minutes of times below an hour. From 3600 seconds on, the hour
    // stays unpadded and the minutes take two digits either way: 3725 = 3600 + 2 * 60 + 5 gives
    // 1:02:05.
    const Case cases[] = {
        {59, false, "0:59"},    {59, true, "00:59"},      {65, false, "1:05"},     {65, true, "01:05"},
        {3599, false, "59:59"}, {3600, false, "1:00:00"}, {3600, true, "1:00:00"}, {3725, false, "1:02:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::getTimeString(c.seconds, c.pad), c.text) << c.seconds << " " << c.pad;
}

TEST(Util, SwipeDirections) {
    struct Case {
        engine::Vec2 d;
        Direction direction;
    };
    // Equal sizes on both axes count as vertical. So do moves below 1 on both axes, even when x is
    // the larger, and then the sign of y decides; (0.9, 0) has no such sign and gives None.
    const Case cases[] = {
        {{10, -10}, Direction::Down},    {{-30, 5}, Direction::Left},   {{0, 0}, Direction::None},
        {{40, 39.9f}, Direction::Right}, {{0.9f, 0.2f}, Direction::Up}, {{-0.9f, -0.2f}, Direction::Down},
        {{0.9f, 0}, Direction::None},    {{2, 2}, Direction::Up},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::getDirection(c.d), c.direction) << c.d.x << "," << c.d.y;
}

TEST(Direction, StepsAndSets) {
    struct Case {
        Direction8 d;
        pro::IntVec2 step;
    };
    // The first component is the row, which shrinks upward, and the second is the column, which
    // grows to the right.
    const Case cases[] = {
        {Direction8::Up, {-1, 0}},       {Direction8::Left, {0, -1}},    {Direction8::Down, {1, 0}},
        {Direction8::Right, {0, 1}},     {Direction8::UpLeft, {-1, -1}}, {Direction8::DownLeft, {1, -1}},
        {Direction8::DownRight, {1, 1}}, {Direction8::UpRight, {-1, 1}},
    };
    for (const Case& c : cases) {
        pro::IntVec2 step = pro::IntVec2::MINUS_ONE;
        EXPECT_TRUE(pro::directionStep(c.d, step));
        EXPECT_EQ(step, c.step) << int(c.d);
    }
    pro::IntVec2 untouched = pro::IntVec2::MINUS_ONE;
    EXPECT_FALSE(pro::directionStep(Direction8::None, untouched));
    // 3 matches none of the directions in the table above. A refused value must leave the output
    // as the caller set it.
    EXPECT_FALSE(pro::directionStep(Direction8(3), untouched));
    EXPECT_EQ(untouched, pro::IntVec2::MINUS_ONE);

    EXPECT_EQ(Direction::Left | Direction::Right, pro::TDirectionHorizontal);
    EXPECT_EQ(Direction::Up | Direction::Down, pro::TDirectionVertical);
    EXPECT_EQ(pro::TDirectionVertical | Direction::Left | Direction::Right, pro::TDirectionAll);
    EXPECT_TRUE(pro::hasDirection(pro::TDirectionHorizontal, Direction::Left));
    EXPECT_FALSE(pro::hasDirection(pro::TDirectionHorizontal, Direction::Up));
}
