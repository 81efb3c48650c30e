/*
 * Checks an axis-aligned box for overlap, nearest point, containment and growth. A box is built
 * from its centre and its full size, while extents() gives half the size. Its faces belong to it,
 * so boxes that merely touch intersect and a clamped point counts as contained.
 */
#include "platform/math/bounds.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

TEST(BoundsTest, IntersectsIncludesTouching) {
    // Spans -1 to 1 on each axis. The box centred at x = 2.01 starts at 1.01 and so just misses
    // it.
    Bounds a({0, 0, 0}, {2, 2, 2});
    struct Case {
        Bounds other;
        bool intersects;
    };
    const Case cases[] = {
        {Bounds({0.5f, 0.5f, 0.5f}, {1, 1, 1}), true},  // inside
        {Bounds({2, 0, 0}, {2, 2, 2}), true},           // faces touch at x = 1
        {Bounds({2, 2, 2}, {2, 2, 2}), true},           // corners touch
        {Bounds({2.01f, 0, 0}, {2, 2, 2}), false},      // a hair apart on x
        {Bounds({0, -3.5f, 0}, {1, 1, 1}), false},      // apart on y only
        {Bounds({0, 0, 0}, {10, 0.1f, 10}), true},      // thin slab through the middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.other.center.x << "," << c.other.center.y << "," << c.other.center.z);
        EXPECT_EQ(a.Intersects(c.other), c.intersects);
        // Overlap must not depend on which box is asked.
        EXPECT_EQ(c.other.Intersects(a), c.intersects);
    }
}

TEST(BoundsTest, ClosestPointClampsIntoTheBox) {
    Bounds b({1, 2, 3}, {2, 4, 6});  // spans x 0..2, y 0..4, z 0..6
    struct Case {
        Vector3 p;
        Vector3 closest;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}},     // inside: itself
        {{5, 2, 3}, {2, 2, 3}},     // beyond one face
        {{-1, -1, 10}, {0, 0, 6}},  // beyond a corner
        {{2, 4, 6}, {2, 4, 6}},     // on the corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << "," << c.p.z);
        EXPECT_EQ(b.ClosestPoint(c.p), c.closest);
        EXPECT_TRUE(b.Contains(b.ClosestPoint(c.p)));
    }
    EXPECT_FALSE(b.Contains({2.01f, 1, 1}));
}

TEST(BoundsTest, MinMaxAndEncapsulate) {
    Bounds b;
    b.SetMinMax({-1, 0, 2}, {3, 4, 4});
    // The centre is the midpoint, (-1 + 3) / 2 = 1 on x.
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_EQ(b.extents(), Vector3(2, 2, 1));
    // Moves only the sides the point lies beyond: max x from 3 to 5 and min y from 0 to -2. Its z
    // of 3 is already inside.
    b.Encapsulate(Vector3{5, -2, 3});
    EXPECT_EQ(b.min(), Vector3(-1, -2, 2));
    EXPECT_EQ(b.max(), Vector3(5, 4, 4));
    // This box spans z 9 to 11 and lies within the current x and y ranges, so only max z changes.
    b.Encapsulate(Bounds({0, 0, 10}, {2, 2, 2}));
    EXPECT_EQ(b.max(), Vector3(5, 4, 11));
    EXPECT_EQ(b.min(), Vector3(-1, -2, 2));
}

}  // namespace
}  // namespace bq
