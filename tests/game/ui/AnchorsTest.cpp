// Anchor rectangles of the screens: the safe-area mapping (offset added before scaling, then
// clamped), the parked copies behind each edge and the zero-size centre.
#include "game/ui/Anchors.h"
#include "engine/platform/Screen.h"
#include "game/ui/SafeCanvas.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using Orvane::Helper::Anchors;
using Orvane::Helper::Edge;

class AnchorRects : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(1000, 2000); }
    void TearDown() override { engine::Screen::Reset(); }
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

struct SafeCase {
    const char* name;
    engine::Rect safe; // pixels on the 1000 x 2000 screen
    Vector2 rawMin, rawMax, min, max;
};

class SafeMapping : public AnchorRects, public ::testing::WithParamInterface<SafeCase> {};

TEST_P(SafeMapping, MapsAuthoredAnchorsIntoTheSafeArea) {
    const SafeCase c = GetParam();
    engine::Screen::SetSafeArea(c.safe);
    const Anchors a(c.rawMin, c.rawMax, true);
    ExpectNear(a.RawMin, c.rawMin);
    ExpectNear(a.RawMax, c.rawMax);
    ExpectNear(a.Min, c.min);
    ExpectNear(a.Max, c.max);
    ExpectNear(a.Size, c.max - c.min);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, SafeMapping,
    ::testing::Values(
        // The whole screen is safe: nothing moves.
        SafeCase{"WholeScreen", {0, 0, 1000, 2000}, {0, 0}, {1, 1}, {0, 0}, {1, 1}},
        SafeCase{"WholeScreenInner",
                 {0, 0, 1000, 2000},
                 {0.2f, 0.4f},
                 {0.6f, 0.8f},
                 {0.2f, 0.4f},
                 {0.6f, 0.8f}},
        // Starting at 5 % and 90 % tall: 0 is clamped up to 0.05, 1 becomes 1.05 x 0.9.
        SafeCase{
            "NotchBelowAndAbove", {0, 100, 1000, 1800}, {0, 0}, {1, 1}, {0, 0.05f}, {1, 0.945f}},
        // A notch at the top only: the top edge comes down to the safe area's top.
        SafeCase{"NotchAtTheTop",
                 {0, 0, 1000, 1800},
                 {0.1f, 0.9f},
                 {0.9f, 1},
                 {0.1f, 0.81f},
                 {0.9f, 0.9f}},
        // A side inset of 10 % and 80 % wide: 0 is clamped up to 0.1, 1 becomes 1.1 x 0.8.
        SafeCase{"SideInset", {100, 0, 800, 2000}, {0, 0}, {1, 1}, {0.1f, 0}, {0.88f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnchorRects, UnsafeAnchorsKeepTheirAuthoredCorners) {
    engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    const Anchors a({0, 0}, {1, 1}, false);
    ExpectNear(a.Min, {0, 0});
    ExpectNear(a.Max, {1, 1});
}

struct EdgeCase {
    Edge edge;
    Vector2 min, max;
};

class OffScreen : public AnchorRects, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(OffScreen, ParksACopyOfTheSameSizeJustOutside) {
    const EdgeCase c = GetParam();
    const Anchors a({0.2f, 0.4f}, {0.6f, 0.8f}, false);
    const Anchors off = a.GetOffScreenAnchors(c.edge);
    ExpectNear(off.Min, c.min);
    ExpectNear(off.Max, c.max);
    ExpectNear(off.Size, a.Size);
    ExpectNear(off.RawMin, off.Min); // built unsafe
}

INSTANTIATE_TEST_SUITE_P(Anchors, OffScreen,
                         ::testing::Values(EdgeCase{Edge::UP, {0.2f, 1}, {0.6f, 1.4f}},
                                           EdgeCase{Edge::DOWN, {0.2f, -0.4f}, {0.6f, 0}},
                                           EdgeCase{Edge::RIGHT, {1, 0.4f}, {1.4f, 0.8f}},
                                           EdgeCase{Edge::LEFT, {-0.4f, 0.4f}, {0, 0.8f}},
                                           // A value outside the enumeration parks above.
                                           EdgeCase{Edge(9), {0.2f, 1}, {0.6f, 1.4f}}));

TEST_F(AnchorRects, TheFullScreenParkedBelowIsTheScreenHeightDown) {
    const Anchors full({0, 0}, {1, 1}, true);
    const Anchors off = full.GetOffScreenAnchors(Edge::DOWN);
    ExpectNear(off.Min, {0, -1});
    ExpectNear(off.Max, {1, 0});
}

TEST_F(AnchorRects, CentreIsAPointAtTheMiddle) {
    const Anchors c = Anchors({0.2f, 0.4f}, {0.6f, 0.8f}, false).GetCenterAnchors();
    ExpectNear(c.Min, {0.4f, 0.6f});
    ExpectNear(c.Max, {0.4f, 0.6f});
    ExpectNear(c.Size, {0, 0});
}

} // namespace
