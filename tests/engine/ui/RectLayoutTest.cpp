/*
 * Places boxes by anchors, offsets, pivots and parents and compares the resulting screen
 * rectangles with values worked out by hand. The tests build boxes under the fixture's canvas,
 * change the screen, the safe area or a transform, and read the result through ScreenRect and
 * ExpectRect. A Frame() comes first where the screen or safe area has changed; changes to a box
 * itself are read back at once. Screen coordinates start at the lower-left corner with y upwards,
 * and on a 1080 x 1920 screen one canvas unit is one pixel.
 */
#include "UiFixture.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/SafeAreaFitter.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using uitest::ScreenRect;

namespace {

using engine::ui::Image;

class RectLayout : public uitest::UiFixture {};

// The bounds are left, bottom, right, top, so a call gives two corners and not a position and a
// size. `what` is added to the failure message, because one test often checks several boxes.
void ExpectRect(const Rect& actual, float x0, float y0, float x1, float y1, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.xMin(), x0, 0.01f);
    EXPECT_NEAR(actual.yMin(), y0, 0.01f);
    EXPECT_NEAR(actual.xMax(), x1, 0.01f);
    EXPECT_NEAR(actual.yMax(), y1, 0.01f);
}

// The expand rule takes the smaller of width / 1080 and height / 1920 as the scale, so the canvas
// never gets smaller than 1080 x 1920. For 1536 x 2048 the ratios are 1.422 and 1.067; dividing by
// 1.067 gives 1440 x 1920.
struct ScreenShape {
    const char* name;
    int width, height;
    float canvasWidth, canvasHeight; // what the expand rule gives
};

TEST_F(RectLayout, AnchoredElementsFollowEveryScreenShape) {
    RectTransform& top = Box("Top", nullptr, {0, 1}, {1, 1}, {0, 200}, {0, 0}, {0.5f, 1});
    RectTransform& corner = Box("Corner", nullptr, {0, 0}, {0, 0}, {200, 100}, {40, 60}, {0, 0});
    RectTransform& panel = Box("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400});
    RectTransform& inset = Box("Inset", nullptr, {0, 0}, {1, 1}, {0, 0});
    // With anchors on opposite corners, the offsets are distances from the parent's edges: 40
    // units of margin on each side at every canvas size.
    inset.SetOffsetMin({40, 40});
    inset.SetOffsetMax({-40, -40});
    // Between anchors that are apart, a size is added to the stretched length: the column is 100
    // shorter than the canvas and, centred by its pivot, leaves 50 at both ends. Across it is a
    // fixed 300 wide, ending 20 short of the right edge.
    RectTransform& column =
        Box("Column", nullptr, {1, 0}, {1, 1}, {300, -100}, {-20, 0}, {1, 0.5f});

    const ScreenShape shapes[] = {
        {"9:16", 1080, 1920, 1080, 1920},
        {"9:19.5", 1080, 2340, 1080, 2340}, // taller phone: the canvas gains height
        {"3:4", 1536, 2048, 1440, 1920},    // tablet: the canvas gains width
    };
    for (const ScreenShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        SetScreen(shape.width, shape.height);
        Frame();
        // Expected values are computed in canvas units and multiplied by s to get pixels. On the
        // tablet the corner button's right edge is 240 * 1.067 = 256.
        const float s = float(shape.width) / shape.canvasWidth;
        const float cw = shape.canvasWidth, ch = shape.canvasHeight;
        EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
        EXPECT_NEAR(CanvasRect().rect().width, cw, 0.01f);
        EXPECT_NEAR(CanvasRect().rect().height, ch, 0.01f);
        ExpectRect(ScreenRect(CanvasRect()), 0, 0, float(shape.width), float(shape.height),
                   "canvas");
        ExpectRect(ScreenRect(top), 0, (ch - 200) * s, cw * s, ch * s, "top bar");
        ExpectRect(ScreenRect(corner), 40 * s, 60 * s, 240 * s, 160 * s, "corner button");
        ExpectRect(ScreenRect(panel), (cw / 2 - 300) * s, (ch / 2 - 200) * s, (cw / 2 + 300) * s,
                   (ch / 2 + 200) * s, "centred panel");
        ExpectRect(ScreenRect(inset), 40 * s, 40 * s, (cw - 40) * s, (ch - 40) * s, "inset");
        ExpectRect(ScreenRect(column), (cw - 320) * s, 50 * s, (cw - 20) * s, (ch - 50) * s,
                   "right column");
    }
}

TEST_F(RectLayout, MatchWidthOrHeightInterpolatesInLogSpace) {
    // The scaler needs no canvas here, as the factor depends on its own settings and the size
    // passed in.
    CanvasScaler scaler;
    scaler.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    const Vector2 screen(2160, 1920); // twice as wide as the reference, as tall
    scaler.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 2.0f);
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 1.0f);
    scaler.matchWidthOrHeight = 0.5f;
    // Halfway between ratios 2 and 1 the logarithms are averaged, giving 2^0.5 = 1.414; a plain
    // average would give 1.5.
    EXPECT_NEAR(scaler.ComputeScaleFactor(screen), std::sqrt(2.0f), 1e-5f);
    // Shrink takes the larger of the two ratios and Expand the smaller.
    scaler.screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 2.0f);
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 1.0f);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(Vector2(0, 0)), 1.0f); // no screen: no scale
}

TEST_F(RectLayout, SafeAreaKeepsContentClearOfTheNotch) {
    SetScreen(1080, 2340);
    // A 132 px notch at the top and a 102 px home indicator at the bottom.
    Screen::SetSafeArea(engine::Rect(0, 102, 1080, 2340 - 102 - 132));
    RectTransform& safe = Box("Safe", nullptr, {0, 0}, {1, 1}, {0, 0});
    safe.gameObject().AddComponent<SafeAreaFitter>();
    RectTransform& top = Box("Top", &safe, {0, 1}, {1, 1}, {0, 150}, {0, 0}, {0.5f, 1});
    RectTransform& bottom =
        Box("Bottom", &safe, {0.5f, 0}, {0.5f, 0}, {400, 120}, {0, 30}, {0.5f, 0});
    Frame();
    // The fitter narrows the box itself, and its children follow by their ordinary anchors: the
    // lower button sits 30 above 102, at 132.
    ExpectRect(ScreenRect(safe), 0, 102, 1080, 2208, "safe area");
    ExpectRect(ScreenRect(top), 0, 2208 - 150, 1080, 2208, "top bar under the notch");
    ExpectRect(ScreenRect(bottom), 340, 132, 740, 252, "bottom button above the indicator");

    // The device turns the notch off (or another device): the layout follows on the next frame.
    Screen::SetSafeArea(engine::Rect(0, 0, 1080, 2340));
    Frame();
    ExpectRect(ScreenRect(top), 0, 2340 - 150, 1080, 2340, "top bar without notch");
}

TEST_F(RectLayout, SafeAreaArgumentIsReadStrictly) {
    std::string error;
    // A blank after a comma is accepted. The order is x, y, width, height.
    auto area = SafeAreaFitter::ParseArea("0,102, 1080,2106", error);
    ASSERT_TRUE(area.has_value()) << error;
    EXPECT_EQ(*area, engine::Rect(0, 102, 1080, 2106));
    for (const char* bad :
         {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "0,0,-5,10", "0,0,10,0", "0;0;1;1"}) {
        SCOPED_TRACE(bad);
        // Clearing the text keeps a message from the previous case from satisfying the check
        // below.
        error.clear();
        EXPECT_FALSE(SafeAreaFitter::ParseArea(bad, error).has_value());
        EXPECT_NE(error.find("safe area"), std::string::npos);
    }
}

TEST_F(RectLayout, ChildrenFollowTheirParentWhenItResizes) {
    RectTransform& panel = Box("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
    RectTransform& badge = Box("Badge", &panel, {1, 1}, {1, 1}, {50, 50}, {-10, -10}, {1, 1});
    RectTransform& fill = Box("Fill", &panel, {0, 0}, {1, 1}, {-20, -20});
    Frame();
    const Vector2 c(540, 960);
    // The badge's upper-right corner stays 10 inside the panel's. With half sizes of 200 and 150
    // it therefore spans 140..190 across and 90..140 up from the centre.
    ExpectRect(ScreenRect(badge), c.x + 200 - 60, c.y + 150 - 60, c.x + 190, c.y + 140, "badge");
    ExpectRect(ScreenRect(fill), c.x - 190, c.y - 140, c.x + 190, c.y + 140, "fill");

    panel.SetSizeDelta({600, 500});
    // Reads bring children up to date without waiting for a frame.
    ExpectRect(ScreenRect(badge), c.x + 300 - 60, c.y + 250 - 60, c.x + 290, c.y + 240, "badge");
    ExpectRect(ScreenRect(fill), c.x - 290, c.y - 240, c.x + 290, c.y + 240, "fill");
    // The stored position is relative to the anchor, so the parent's new size moves the badge on
    // screen without changing this value.
    EXPECT_EQ(badge.anchoredPosition(), Vector2(-10, -10));
}

TEST_F(RectLayout, AnchoredPositionFollowsTheTransformAndSurvivesPivotChanges) {
    RectTransform& box = Box("Box", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 300});
    // Moving the plain transform moves the anchored position with it.
    box.SetLocalPosition(box.localPosition() + Vector3(15, -5, 0));
    // The position is the pivot's distance from the anchor: (200, 300) + (15, -5).
    EXPECT_EQ(box.anchoredPosition(), Vector2(215, 295));
    // A new pivot keeps the anchored position: the rectangle moves around it.
    box.SetPivot({0, 0});
    EXPECT_EQ(box.anchoredPosition(), Vector2(215, 295));
    ExpectRect(ScreenRect(box), 215, 295, 315, 395, "box on its lower-left pivot");
    // Offsets move one corner each.
    box.SetOffsetMax({400, 400});
    // The opposite corner has to stay at (215, 295), so the size becomes 185 x 105.
    ExpectRect(ScreenRect(box), 215, 295, 400, 400, "upper-right corner moved");
    box.SetOffsetMin({0, 0});
    ExpectRect(ScreenRect(box), 0, 0, 400, 400, "lower-left corner moved");
    EXPECT_EQ(box.sizeDelta(), Vector2(400, 400));
}

TEST_F(RectLayout, ScreenPointsMapIntoRotatedAndScaledRectangles) {
    RectTransform& box = Box("Box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40});
    box.SetLocalEulerAngles({0, 0, 90});
    box.SetLocalScale({2, 2, 1});
    const Vector2 c(540, 960);
    Vector2 local;
    ASSERT_TRUE(box.ScreenPointToLocalPoint(c + Vector2(10, 0), local));
    // Mapping back undoes the turn first and then the scale: (10, 0) turned by -90 degrees is (0,
    // -10), and halved it is (0, -5).
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, -5.0f, 1e-3f);
    const Vector2 back = box.LocalPointToScreenPoint(local);
    EXPECT_NEAR(back.x, c.x + 10, 1e-3f);
    EXPECT_NEAR(back.y, c.y, 1e-3f);
    EXPECT_TRUE(box.ContainsScreenPoint(c + Vector2(30, 0)));  // local y -15 of +-20
    EXPECT_TRUE(box.ContainsScreenPoint(c + Vector2(0, 90)));  // local x 45 of +-50
    EXPECT_FALSE(box.ContainsScreenPoint(c + Vector2(50, 0))); // local y -25
    EXPECT_FALSE(box.ContainsScreenPoint(c + Vector2(0, 110)));
    // Edge-on, nothing maps.
    box.SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(box.ScreenPointToLocalPoint(c, local));
}

TEST_F(RectLayout, ReparentingKeepsTheAnchoredPlacementUnderTheNewParent) {
    RectTransform& left = Box("Left", nullptr, {0, 0}, {0.5f, 1}, {0, 0});
    RectTransform& right = Box("Right", nullptr, {0.5f, 0}, {1, 1}, {0, 0});
    RectTransform& item = Box("Item", &left, {0, 0}, {0, 0}, {100, 100}, {80, 80});
    ExpectRect(ScreenRect(item), 30, 30, 130, 130, "under the left half");
    // Passing false keeps the anchored values instead of the place on screen, so the item moves
    // right by 540, the distance between the two parents' left edges.
    item.SetParent(&right, false);
    ExpectRect(ScreenRect(item), 570, 30, 670, 130, "under the right half");
}

TEST_F(RectLayout, InstantiatedCopiesKeepTheirLayoutUnderANewParent) {
    // A small widget: a panel anchored to the top-right, a stretched child inside.
    RectTransform& source = Box("Widget", nullptr, {1, 1}, {1, 1}, {300, 200}, {-40, -60}, {1, 1});
    Box("Fill", &source, {0, 0}, {1, 1}, {-20, -20});
    RectTransform& holder = Box("Holder", nullptr, {0, 0}, {0.5f, 0.5f}, {0, 0});
    GameObject& copy = Instantiate(source.gameObject(), &holder);
    // The cast relies on the copy having the same kind of transform as its source.
    auto& rt = static_cast<RectTransform&>(copy.transform());
    EXPECT_EQ(rt.anchoredPosition(), Vector2(-40, -60));
    EXPECT_EQ(rt.sizeDelta(), Vector2(300, 200));
    // Under the lower-left quarter of the screen (540 x 960).
    ExpectRect(ScreenRect(rt), 540 - 340, 960 - 260, 540 - 40, 960 - 60, "copy");
    // The child is 20 smaller than the 300 x 200 copy on both axes, so it lies 10 inside each
    // edge.
    ExpectRect(ScreenRect(*rt.Find("Fill")->GetComponent<RectTransform>()), 540 - 330, 960 - 250,
               540 - 50, 960 - 70, "its child");
}

} // namespace
