/*
 * Checks pro::Line, an infinite line given by two points, against results that can be worked out
 * by hand. Places on it are given as a parameter that is 0 at the first point and 1 at the second,
 * and may lie outside that range. When a query has no answer, the output arguments must keep their
 * old values, so the tests fill them with -1 beforehand.
 */
#include "pro/Line.h"

#include <gtest/gtest.h>

using engine::Vec2;
using pro::Line;

TEST(Line, DistanceFromAPoint) {
    Line line({0, 0}, {10, 0});
    float t = -1;
    EXPECT_FLOAT_EQ(line.distanceFrom({5, 3}, &t), 3.0f);
    // The foot of the perpendicular is (5, 0), halfway along a length of 10.
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(line.distanceFrom({20, -4}, &t), 4.0f) << "measured to the extension";
    // 20 / 10 = 2, past the second point; the distance is positive on either side.
    EXPECT_FLOAT_EQ(t, 2.0f);
    EXPECT_FLOAT_EQ(Line({1, 1}, {3, 3}).distanceFrom({1, 3}), std::sqrt(2.0f));

    t = -1;
    // The points are really 5 apart, but a line without direction reports 0.
    EXPECT_EQ(Line({2, 2}, {2, 2}).distanceFrom({5, 6}, &t), 0.0f);
    EXPECT_EQ(t, -1) << "a point line leaves t alone";
}

TEST(Line, IntersectionOfTwoLines) {
    Line a({0, 0}, {10, 0});
    float s = -1, t = -1;
    ASSERT_TRUE(a.intersectWithLine(Line({5, -5}, {5, 5}), &s, &t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    Vec2 at;
    ASSERT_TRUE(a.intersectWithLine(Line({30, 1}, {31, 2}), &at)) << "infinite lines, not segments";
    // The other line is y = x - 29, which meets y = 0 at x = 29.
    EXPECT_FLOAT_EQ(at.x, 29.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    // Either output may be null when only the yes or no matters.
    EXPECT_TRUE(a.intersectWithLine(Line({5, -5}, {5, 5}), nullptr, nullptr));

    // Parallel, a single point, and the same line reversed: none has one definite crossing.
    const Line failing[] = {Line({0, 1}, {4, 1}), Line({7, 7}, {7, 7}), Line({10, 0}, {0, 0})};
    for (const Line& other : failing) {
        s = t = -1;
        EXPECT_FALSE(a.intersectWithLine(other, &s, &t));
        EXPECT_EQ(s, -1);
        EXPECT_EQ(t, -1);
    }
    EXPECT_FALSE(Line({1, 1}, {1, 1}).intersectWithLine(a, &s, &t));
}

TEST(Line, IntersectionWithACircle) {
    Line line({0, 0}, {10, 0});
    float t1 = -1, t2 = -1;
    ASSERT_TRUE(line.intersectWithCircle({5, 0}, 2, &t1, &t2));
    // The circle cuts the axis at x = 3 and x = 7; the smaller parameter comes first.
    EXPECT_FLOAT_EQ(t1, 0.3f);
    EXPECT_FLOAT_EQ(t2, 0.7f);

    ASSERT_TRUE(line.intersectWithCircle({5, 2}, 2, &t1, &t2)) << "tangent";
    EXPECT_FLOAT_EQ(t1, 0.5f);
    EXPECT_FLOAT_EQ(t2, 0.5f);

    Vec2 p1, p2;
    ASSERT_TRUE(Line({0, 0}, {0, 1}).intersectWithCircle(Vec2(0, 0), 3, &p1, &p2));
    // Points come in the order of the line's direction, here upwards.
    EXPECT_FLOAT_EQ(p1.y, -3.0f);
    EXPECT_FLOAT_EQ(p2.y, 3.0f);

    t1 = t2 = -1;
    // The centre is 3 away and the radius is 2, so they never meet.
    EXPECT_FALSE(line.intersectWithCircle({5, 3}, 2, &t1, &t2));
    EXPECT_FALSE(Line({4, 0}, {4, 0}).intersectWithCircle({5, 0}, 2, &t1, &t2)) << "a point has no direction";
    EXPECT_EQ(t1, -1);
    EXPECT_EQ(t2, -1);
}
