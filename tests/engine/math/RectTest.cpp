/*
 * Fixes the edge rules of Rect: which points it contains, when two overlap, and what its setters
 * hold still. Rect takes x, y, width and height.
 */
#include "MathTestUtil.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vector2;

namespace {

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Both conditions are needed: a point on either max edge is outside even if its other
    // coordinate fits.
    const Case cases[] = {
        {{0, 0}, true},  {{5, 2.5f}, true}, {{9.99f, 4.99f}, true}, {{10, 0}, false},
        {{0, 5}, false}, {{10, 5}, false},  {{-0.01f, 2}, false},   {{5, -0.01f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << "(" << c.point.x << ", " << c.point.y << ")";
    // Two rectangles that tile a strip share no point.
    const Rect next(10, 0, 10, 5);
    EXPECT_FALSE(r.Contains(Vector2(10, 1)) && next.Contains(Vector2(10, 1)));
    EXPECT_TRUE(next.Contains(Vector2(10, 1)));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    // Containment counts as overlap from either side.
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(r));
    // Touching along x = 10 shares no area.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
}

TEST(Rect, EdgeSettersMoveOnlyThatEdge) {
    Rect r(1, 2, 10, 20);
    // The opposite edge stays at 11, so the width drops from 10 to 8. Later steps build on this
    // result.
    r.SetXMin(3);
    EXPECT_EQ(r, Rect(3, 2, 8, 20));
    r.SetYMax(12);
    EXPECT_EQ(r, Rect(3, 2, 8, 10));
    r.SetYMin(0);
    EXPECT_EQ(r.yMax(), 12.0f);
    r.SetXMax(4);
    EXPECT_EQ(r.width, 1.0f);
    EXPECT_EQ(Rect::MinMaxRect(-1, -2, 3, 4), Rect(-1, -2, 4, 6));
    EXPECT_EQ(Rect(0, 0, 4, 6).center(), Vector2(2, 3));
    EXPECT_EQ(Rect(1, 2, 4, 6).size(), Vector2(4, 6));
    EXPECT_EQ(Rect(1, 2, 4, 6).position(), Vector2(1, 2));
    Rect moved(0, 0, 4, 6);
    // The size is kept: 10 - 4 / 2 = 8 and 10 - 6 / 2 = 7.
    moved.SetCenter(Vector2(10, 10));
    EXPECT_EQ(moved, Rect(8, 7, 4, 6));
}

} // namespace
