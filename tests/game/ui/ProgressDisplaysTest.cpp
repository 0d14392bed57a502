// The progress displays: the score chart (scaling, axes, the newest point joining late, the
// defeat screen's history), the zone progress row of the victory screen, the smoothly following
// fill bar and the older chart feeder's stored keys.
#include "ScreensWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/environment/BackgroundLoop.h"
#include "game/environment/ZoningData.h"
#include "game/ui/AddGraphPointWithDelay.h"
#include "game/ui/DefeatView.h"
#include "game/ui/GraphPointComponent.h"
#include "game/ui/GraphScript.h"
#include "game/ui/ProgressBarScript.h"
#include "game/ui/ProgressUnit.h"
#include "game/ui/ProgressionGraphManagerScript.h"
#include "game/ui/VictoryView.h"
#include "game/ui/ViewProgressGraph.h"
#include "game/ui/ViewZoningProgress.h"
#include "game/utilities/MyLib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

// Tolerance for positions and sizes that come straight out of float arithmetic. Values that are
// still easing towards a target get wider tolerances where they are checked.
constexpr float kEps = 1e-3f;

// Creates the object with a RectTransform, which the casts of `transform()` in the fixtures rely
// on. A null parent makes it a root object.
engine::GameObject& UiObject(const char* name, engine::Transform* parent) {
    return engine::GameObject::Create(name, std::make_unique<RectTransform>(), parent);
}

// A 400 x 200 chart with margins of 20 x 10 on a bare canvas.
class Chart : public gametest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::GameObject& canvas = UiObject("Canvas", nullptr);
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& frame = UiObject("Frame", &canvas.transform());
        auto& rect = static_cast<RectTransform&>(frame.transform());
        // With both anchors on the parent's centre the size delta is the real size, so the numbers
        // below do not depend on the canvas. Positions are measured from the centre of the frame.
        rect.SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        rect.SetSizeDelta(Vector2(400.0f, 200.0f));
        m_Graph = &frame.AddComponent<GraphScript>();
        m_Graph->OffsetX = 20.0f;
        m_Graph->OffsetY = 10.0f;
        m_Graph->ArrowSize = 10.0f;
        m_Graph->AxisWidth = 2.0f;
        m_Graph->SmoothTime = 0.1f;
        // Called after the layout fields are set, because the axes are built here from the arrow
        // size and axis width.
        m_Graph->Init();
    }
    // Replaces the whole curve. Refresh() then brings the drawn points in line with it, creating
    // or destroying some where the count differs.
    void Plot(std::vector<Vector2> points) {
        m_Graph->Curve = std::move(points);
        m_Graph->Refresh();
    }
    // `at` throws for a missing point, so a wrong count fails the test instead of reading past the
    // list.
    Vector2 PointAt(size_t i) const { return m_Graph->ListPoints.at(i)->Position; }
    Color PointColour(size_t i) const { return m_Graph->ListPoints.at(i)->PointImage->color; }

    // Owned by the frame object in the world, not by the fixture.
    GraphScript* m_Graph = nullptr;
};

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
}

// `p`, `min` and `max` are in curve units. `want` is in canvas units, measured from the lower left
// corner of the plotting area.
struct ScaleCase {
    const char* name;
    Vector2 p, min, max, want;
};

TEST(ChartScaling, MapsEachAxisToItsRangeAndAnEmptyRangeToZero) {
    const Vector2 size(360.0f, 180.0f);
    // Each axis is scaled as (p - min) / (max - min) * size: the middle case gives 2 / 4 * 360 =
    // 180 and 20 / 40 * 180 = 90. An empty range would divide by zero and has to give 0 on that
    // axis without disturbing the other.
    const ScaleCase cases[] = {
        {"lowest corner", {0, 10}, {0, 10}, {4, 50}, {0, 0}},
        {"highest corner", {4, 50}, {0, 10}, {4, 50}, {360, 180}},
        {"middle", {2, 30}, {0, 10}, {4, 50}, {180, 90}},
        {"empty y range", {2, 7}, {0, 7}, {4, 7}, {180, 0}},
        {"empty x range", {3, 30}, {3, 10}, {3, 50}, {0, 90}},
    };
    for (const ScaleCase& c : cases)
        ExpectNear(GraphScript::TransformPointToPosition(c.p, c.min, c.max, size), c.want, c.name);
    ExpectNear(GraphScript::GetMinValues({}), Vector2::zero(), "min of nothing");
    // The extremes are taken per axis: x = 3 and y = 9 come from different points, so the result
    // need not be a point of the curve.
    ExpectNear(GraphScript::GetMaxValues({{1, 9}, {3, -2}, {2, 4}}), Vector2(3, 9), "max");
    ExpectNear(GraphScript::GetMinValues({{1, 9}, {3, -2}, {2, 4}}), Vector2(1, -2), "min");
}

TEST_F(Chart, FramesTheCurveInsideTheMarginsWithSegmentsBackToEachPreviousPoint) {
    // The margins come off both sides: the corner (-200, -100) moves in by 20 and 10, and the size
    // shrinks to 400 - 40 and 200 - 20.
    ExpectNear(m_Graph->GetOriginGraph(), Vector2(-180, -90), "plot origin");
    ExpectNear(m_Graph->GetGraphSize(), Vector2(360, 180), "plot size");
    // The scores span 100 to 300, so 200 lands halfway, at y = 0; the three x values spread over
    // -180, 0 and 180.
    Plot({{0, 100}, {1, 300}, {2, 200}});
    ASSERT_EQ(m_Graph->ListPoints.size(), 3u);
    ExpectNear(PointAt(0), Vector2(-180, -90), "lowest score at the bottom left");
    ExpectNear(PointAt(1), Vector2(0, 90), "highest score at the top");
    ExpectNear(PointAt(2), Vector2(180, 0), "last at the right edge");

    // The segment of point 2 runs back to point 1: centred between them, as long as the gap,
    // turned to its direction.
    GraphPointComponent* last = m_Graph->ListPoints[2].get();
    RectTransform* line = last->LineRect.get();
    ASSERT_NE(line, nullptr);
    // Here d is (0, 90) - (180, 0) = (-180, 90): a segment about 201.2 long, centred on (90, 45)
    // and turned by about 153.4 degrees.
    const Vector2 d = PointAt(1) - PointAt(2);
    ExpectNear(line->anchoredPosition(), (PointAt(1) + PointAt(2)) * 0.5f, "segment centre");
    EXPECT_NEAR(line->sizeDelta().x, d.magnitude(), kEps);
    EXPECT_NEAR(line->sizeDelta().y, m_Graph->Width, kEps);
    const engine::Vector3 euler = line->localEulerAngles();
    // Both angles are brought into 0 to 360 first, since the same direction may be reported as a
    // negative or a positive angle.
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f),
                std::fmod(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg + 360.0f, 360.0f), 0.01f);
    // The first point's segment has no length.
    EXPECT_NEAR(m_Graph->ListPoints[0]->LineRect->sizeDelta().x, 0.0f, kEps);

    // A shorter curve destroys the points beyond it.
    Plot({{0, 1}, {1, 2}});
    // The list is shortened during the refresh itself; the objects are counted after one more
    // frame, when the destroyed ones have left the parent.
    EXPECT_EQ(m_Graph->ListPoints.size(), 2u);
    Frames(1);
    int drawn = 0;
    for (int i = 0; i < m_Graph->transform().childCount(); ++i)
        if (m_Graph->transform().GetChild(i)->gameObject().name == "Point") ++drawn;
    EXPECT_EQ(drawn, 2);
}

TEST_F(Chart, EqualScoresSitOnTheBottomOfThePlottingArea) {
    // With equal scores the y range is empty and maps to 0, which is the plot origin at y = -90
    // and not the middle.
    Plot({{0, 500}, {1, 500}, {2, 500}});
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(PointAt(i).y, -90.0f, kEps) << i;
}

TEST_F(Chart, BuildsItsAxesOnceWithArrowsAtTheEnds) {
    // The fixture has already called Init() once. Neither a second call nor a refresh may add
    // another set of axes.
    m_Graph->Init();
    m_Graph->Refresh();
    int axes = 0;
    for (int i = 0; i < m_Graph->transform().childCount(); ++i) {
        const std::string& name = m_Graph->transform().GetChild(i)->gameObject().name;
        axes += name == "ArrowX" || name == "ArrowY" || name == "AxisX" || name == "AxisY";
    }
    EXPECT_EQ(axes, 4);
    auto rectOf = [](engine::GameObject* o) {
        return static_cast<RectTransform*>(&o->transform());
    };
    // Frame 400 x 200, origin (-200, -100), arrows 10, axes 2 thick.
    ExpectNear(rectOf(m_Graph->ArrowX.get())->anchoredPosition(), Vector2(195, -95), "arrow x");
    // Each arrow sits half its size in from the frame's edges: 200 - 5 = 195 and -100 + 5 = -95.
    ExpectNear(rectOf(m_Graph->ArrowY.get())->anchoredPosition(), Vector2(-195, 95), "arrow y");
    EXPECT_NEAR(rectOf(m_Graph->ArrowX.get())->localEulerAngles().z, 270.0f, 0.01f);
    // The x axis runs from the outer edge of the y axis, -195 - 1 = -196, to the start of its
    // arrow at 190. That is 386 long and centred on -3. The y axis runs from -96 to 90 in the same
    // way, 186 long.
    ExpectNear(rectOf(m_Graph->AxisX.get())->sizeDelta(), Vector2(386, 2), "axis x");
    ExpectNear(rectOf(m_Graph->AxisY.get())->sizeDelta(), Vector2(2, 186), "axis y");
    ExpectNear(rectOf(m_Graph->AxisX.get())->anchoredPosition(), Vector2(-3, -95), "axis x at");
}

TEST_F(Chart, ANewPointGrowsOutOfThePreviousOneAndSettlesOnItsValue) {
    Plot({{0, 0}, {1, 100}, {2, 50}});
    // Point 2 is the last one and 50 is half of the range, so this is (180, 0).
    const Vector2 previous = PointAt(2);
    m_Graph->AddPoint(3, 100, Color::green(), Color::green());
    ASSERT_EQ(m_Graph->ListPoints.size(), 4u);
    // It starts on the previous point, so nothing else moves yet ...
    ExpectNear(m_Graph->DisplayCurve.back(), Vector2(2, 50), "starts on the previous value");
    ExpectNear(PointAt(3), previous, "drawn on the previous point");
    ExpectNear(PointAt(2), previous, "the previous point stays");
    EXPECT_EQ(PointColour(3), Color::green());
    EXPECT_EQ(PointColour(2), m_Graph->PointsColor);
    // ... and glides to its target.
    Frames(10);
    const float halfway = m_Graph->DisplayCurve.back().y;
    EXPECT_GT(halfway, 50.0f);
    EXPECT_LT(halfway, 100.0f);
    Seconds(2.0f);
    ExpectNear(m_Graph->DisplayCurve.back(), Vector2(3, 100), "settled");
    ExpectNear(PointAt(3), Vector2(180, 90), "drawn at the top right");
    // With x now running from 0 to 3, point 2 moves to 2 / 3 * 360 - 180 = 60; its score of 50 is
    // still half the range, so y stays 0.
    ExpectNear(PointAt(2), Vector2(60, 0), "the others made room");
}

TEST_F(Chart, ColoursOfOnePointAreChangedOnlyForAValidIndex) {
    Plot({{0, 0}, {1, 1}, {2, 2}});
    const Color red = Color::red();
    // For three points the index 3 is the first invalid one, and 5 lies further out; both give the
    // same message, a negative index its own.
    struct Case {
        int id;
        const char* log;
    } cases[] = {{5, "Invalid ID (> List.count)"},
                 {3, "Invalid ID (> List.count)"},
                 {-1, "Invalid ID (< 0)"}};
    for (const Case& c : cases) {
        // A new capture for each case, so the message logged for 5 cannot make the case of 3 pass.
        engine::LogCapture capture;
        m_Graph->ChangePointColor(c.id, red);
        m_Graph->ChangeLineColor(c.id, red);
        EXPECT_TRUE(capture.Contains(c.log)) << c.id;
        // A refused index must leave the colours of all three points alone, not just log.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(PointColour(i), m_Graph->PointsColor) << c.id;
            EXPECT_EQ(m_Graph->ListPoints[i]->LineImage->color, m_Graph->LinesColor) << c.id;
        }
    }
    m_Graph->ChangePointColor(1, red);
    EXPECT_EQ(PointColour(1), red);
    EXPECT_EQ(PointColour(0), m_Graph->PointsColor);
    // Recolours axes that already exist, without another Init().
    m_Graph->ChangeAxisColor(red);
    EXPECT_EQ(m_Graph->AxisY->GetComponent<engine::ui::Image>()->color, red);
}

TEST_F(Chart, ADelayedPointWaitsItsDelayThenTakesItsSmoothingAndRemovesItself) {
    Plot({{0, 0}, {1, 1}, {2, 2}});
    auto& delayed = m_Graph->gameObject().AddComponent<AddGraphPointWithDelay>();
    // The last two arguments are the smooth time, 0.5 s, and the delay, 1 s. The checks bracket
    // the delay at 0.9 s and 1.1 s.
    delayed.SetPoint(Vector2(3, 1), Color::green(), Color::green(), 0.5f, 1.0f);
    Seconds(0.9f);
    EXPECT_EQ(m_Graph->ListPoints.size(), 3u);
    Seconds(0.2f);
    EXPECT_EQ(m_Graph->ListPoints.size(), 4u);
    // The fixture set 0.1; the chart takes over the delayed point's smooth time when the point is
    // added.
    EXPECT_FLOAT_EQ(m_Graph->SmoothTime, 0.5f);
    EXPECT_EQ(m_Graph->GetComponent<AddGraphPointWithDelay>(), nullptr);
}

TEST_F(Chart, TheOlderFeederShiftsItsStoredScoresAndSkipsEmptyOnes) {
    engine::GameObject& holder = engine::GameObject::Create("Feeder");
    // Kept inactive while the component is added and filled in, so that its start finds the chart,
    // the count and the stored keys. Activating it below sets it off.
    holder.SetActive(false);
    auto& feeder = holder.AddComponent<ProgressionGraphManagerScript>();
    feeder.NbrDeScore = 4;
    feeder.Graph = m_Graph;
    // Graph0..3 = 5, 0, 7, 9: the start reads 1..3 and skips the 0.
    const int stored[] = {5, 0, 7, 9};
    for (int i = 0; i < 4; ++i)
        engine::PlayerPrefs::SetInt("Graph" + std::to_string(i), stored[i]);
    holder.SetActive(true);
    Frames(1);
    // The key's number becomes x: Graph2 = 7 gives (2, 7) and Graph3 = 9 gives (3, 9). The skipped
    // 0 leaves a gap instead of moving the others down.
    ASSERT_EQ(m_Graph->Curve.size(), 2u);
    ExpectNear(m_Graph->Curve[0], Vector2(2, 7), "first kept");
    ExpectNear(m_Graph->Curve[1], Vector2(3, 9), "second kept");

    // The stored scores move down by one key, so the 5 drops out, the 0 arrives in Graph0 and the
    // new 11 takes Graph3. This happens at once; the 0.5 s delays just the chart.
    feeder.AddScore(11, 0.5f);
    const int shifted[] = {0, 7, 9, 11};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Graph" + std::to_string(i), -1), shifted[i]) << i;
    ASSERT_EQ(m_Graph->Curve.size(), 3u);
    // The new point first repeats the last one, (3, 9). It stays there for the delay and then
    // moves to (4, 11), one step past the highest key.
    ExpectNear(m_Graph->Curve[2], Vector2(3, 9), "appended from the store");
    Seconds(0.4f);
    ExpectNear(m_Graph->Curve[2], Vector2(3, 9), "still waiting");
    Seconds(2.0f);
    ExpectNear(m_Graph->Curve[2], Vector2(4, 11), "moved to the target");
}

// The anchors span half of the width and a quarter of the height: 0.5 * 1080 = 540 and 0.25 * 1920
// = 480.
TEST(ReferenceCanvas, AnAnchorRectangleSizesOnTheReferenceScreen) {
    const Orvane::Helper::Anchors anchors(Vector2(0.1f, 0.25f), Vector2(0.6f, 0.5f), false);
    ExpectNear(MyLib::GetSizeDeltaFromAnchors(anchors), Vector2(540, 480), "reference size");
}

// The defeat screen's chart over the stored history.
class DefeatChart : public screentest::ScreensWorld {
protected:
    // The history is stored before the screens open, and the score is set between PLAY and LOSE
    // because the change to LOSE records it. May return null, which callers must check.
    GraphScript* LoseWith(const std::vector<int>& history, int32_t score) {
        MyLib::SetStoredList("ScoreHistory", history);
        OpenAndSettle();
        Change(GameState::PLAY);
        ScoreManager::Instance()->SetCurrentScore(score);
        Change(GameState::LOSE);
        auto* view = m_Ui->GetView<DefeatView>()->GetViewComponent<ViewProgressGraph>();
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // here and the caller stops on the null pointer.
        EXPECT_NE(view, nullptr);
        return view ? view->m_GraphScript.get() : nullptr;
    }
};

TEST_F(DefeatChart, OneOrTwoRunsShowTheAxesOnly) {
    for (const std::vector<int>& before : {std::vector<int>{}, std::vector<int>{40}}) {
        GraphScript* graph = LoseWith(before, 70);
        ASSERT_NE(graph, nullptr);
        // Waits past the three seconds after which a new run would join, so the list is shown to
        // stay empty and not just to start so.
        Seconds(4.0f);
        EXPECT_TRUE(graph->ListPoints.empty()) << before.size();
        EXPECT_NE(graph->AxisX.get(), nullptr);
        // The run is recorded even though there are too few to draw.
        EXPECT_EQ(MyLib::GetStoredList("ScoreHistory").size(), before.size() + 1);
        // Restarts the world by hand between the two histories. SetUp() comes last, so the
        // fixture's own final TearDown() has a live world to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(DefeatChart, TheRunJustLostJoinsInGreenAfterThreeSeconds) {
    GraphScript* graph = LoseWith({100, 300, 200}, 400);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(MyLib::GetStoredList("ScoreHistory"), (std::vector<int>{100, 300, 200, 400}));
    ASSERT_EQ(graph->ListPoints.size(), 3u);
    // Together with the next wait this brackets the delay: nothing at 2.8 s, joined by 3.2 s.
    Seconds(2.8f);
    EXPECT_EQ(graph->ListPoints.size(), 3u);
    Seconds(0.4f);
    ASSERT_EQ(graph->ListPoints.size(), 4u);
    const Color green = graph->ListPoints[3]->PointImage->color;
    // The colour is tested by its strongest channel, so the exact shade may change.
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
    EXPECT_EQ(graph->ListPoints[3]->LineImage->color, green);
    Seconds(3.0f);
    // The fourth run has index 3. The tolerances are wider than kEps because the point has glided
    // to its place.
    EXPECT_NEAR(graph->DisplayCurve.back().x, 3.0f, 0.01f);
    EXPECT_NEAR(graph->DisplayCurve.back().y, 400.0f, 0.1f);
    // The best run is at the top of the plotting area.
    EXPECT_NEAR(graph->ListPoints[3]->Position.y,
                graph->GetOriginGraph().y + graph->GetGraphSize().y, 0.1f);
}

TEST_F(DefeatChart, TheTwentyFirstRunDropsTheOldest) {
    std::vector<int> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty.push_back(i * 10);
    GraphScript* graph = LoseWith(twenty, 999);
    ASSERT_NE(graph, nullptr);
    const std::vector<int> stored = MyLib::GetStoredList("ScoreHistory");
    // Twenty is the limit: of 10 to 200 the oldest, 10, makes room for 999, so 20 becomes the
    // first.
    ASSERT_EQ(stored.size(), 20u);
    EXPECT_EQ(stored.front(), 20);
    EXPECT_EQ(stored.back(), 999);
    Seconds(4.0f);
    EXPECT_EQ(graph->ListPoints.size(), 20u);
}

// The victory screen's zone row.
class ZoneRow : public screentest::ScreensWorld {
protected:
    // Plays through to the victory screen, where the row is part of the view. May return null, so
    // callers assert on it.
    ViewZoningProgress* Row() {
        OpenAndSettle();
        Change(GameState::PLAY);
        Change(GameState::WIN);
        auto* row = m_Ui->GetView<VictoryView>()->GetViewComponent<ViewZoningProgress>();
        EXPECT_NE(row, nullptr);
        return row;
    }
    // The horizontal scale of the fill picture is the filled share, from 0 for empty to 1 for
    // full.
    static float Fill(ProgressUnit* unit) { return unit->m_ProgressVisual->localScale().x; }
};

TEST_F(ZoneRow, HasASegmentPerLevelOfAZoneAndFillsThoseBehindAtOnce) {
    ViewZoningProgress* row = Row();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(static_cast<int>(row->m_ProgressUnits.size()),
              BackgroundLoop::Instance()->ZoningMaxProgress());
    // Stops the test on another count, because the expected values below are written for five
    // segments.
    ASSERT_EQ(row->m_ProgressUnits.size(), 5u);
    struct Case {
        int progress;
        float want[5];
    } cases[] = {{5, {1, 1, 1, 1, 1}}, {2, {1, 1, 0, 0, 0}}, {0, {0, 0, 0, 0, 0}}};
    // The fills are read straight after the call, without a frame in between. With a progress of
    // 2, segments 0 and 1 are full at once while segment 2, the current one, still stands at 0.
    // Going down from 5 also has to empty segments filled before.
    for (const Case& c : cases) {
        row->SetProgress(c.progress);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(Fill(row->m_ProgressUnits[i].get()), c.want[i])
                << "progress " << c.progress << " segment " << i;
    }
    // Only the current segment then fills, over 0.7 s.
    Seconds(0.8f);
    EXPECT_NEAR(Fill(row->m_ProgressUnits[0].get()), 1.0f, kEps);
    // Segment 2 had begun to fill in the case of progress 2; the later call with 0 must have
    // stopped it, or it would be full by now.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_FLOAT_EQ(Fill(row->m_ProgressUnits[i].get()), 0.0f);
    // Regenerating replaces the segments.
    row->GenerateProgressBar(3);
    EXPECT_EQ(row->m_ProgressUnits.size(), 3u);
    // Counted without running a frame, so the old segments must have left the container by the
    // time the call returns.
    EXPECT_EQ(row->m_ProgressContainer->childCount(), 3);
}

TEST_F(ZoneRow, ShowsTheCurrentAndNextZonePictures) {
    ViewZoningProgress* row = Row();
    ASSERT_NE(row, nullptr);
    BackgroundLoop* background = BackgroundLoop::Instance();
    EXPECT_EQ(row->m_CurrentPreview->sprite, background->CurrentZone()->m_PreviewImage);
    EXPECT_EQ(row->m_NextPreview->sprite, background->NextZone()->m_PreviewImage);
    // Guards the two checks above, which would also pass if all of the pictures were missing.
    EXPECT_NE(row->m_CurrentPreview->sprite, row->m_NextPreview->sprite);
}

TEST_F(ZoneRow, ASegmentFillsWithABackEaseThatDipsBelowItsStartFirst) {
    ViewZoningProgress* row = Row();
    ASSERT_NE(row, nullptr);
    ProgressUnit* unit = row->m_ProgressUnits[1].get();
    // A duration of 0 sets the value directly, so the fill below starts from a known 0 whatever
    // the screen's own animation was doing.
    unit->SetProgressTo(0.0f, 0.0f);
    bool done = false;
    unit->SetProgressTo(1.0f, 0.7f, [&done] { done = true; });
    float lowest = 0.0f;
    // Fifty frames are about 0.83 s, enough for the 0.7 s fill and its callback. The minimum
    // starts at 0, so it records just what goes below the start.
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        lowest = std::min(lowest, Fill(unit));
    }
    EXPECT_LT(lowest, -0.01f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Fill(unit), 1.0f);
}

// A fill bar of width 300 inside its parent.
class FollowingBar : public gametest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::GameObject& canvas = UiObject("Canvas", nullptr);
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& back = UiObject("Back", &canvas.transform());
        auto& backRect = static_cast<RectTransform&>(back.transform());
        backRect.SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
        backRect.SetSizeDelta(Vector2(300.0f, 20.0f));
        // The script is added while its object is inactive, so that the bar and the smooth time
        // are in place when it is activated at the end.
        back.SetActive(false);
        engine::GameObject& bar = UiObject("Bar", &back.transform());
        m_BarRect = static_cast<RectTransform*>(&bar.transform());
        // Stretched over the parent, the bar has a right offset of 0 when full; an empty one has
        // its right edge pulled in by the whole 300.
        m_BarRect->SetAnchors(Vector2::zero(), Vector2::one());
        m_BarRect->SetSizeDelta(Vector2::zero());
        m_Script = &back.AddComponent<ProgressBarScript>();
        m_Script->ProgressBar = &bar;
        m_Script->SmoothTime = 0.2f;
        back.SetActive(true);
    }
    RectTransform* m_BarRect = nullptr;
    ProgressBarScript* m_Script = nullptr;
};

TEST_F(FollowingBar, CoversItsShareOfTheParentFromTheLeft) {
    EXPECT_FLOAT_EQ(m_Script->Pourcentage, 0.0f);
    EXPECT_NEAR(m_BarRect->offsetMax().x, -300.0f, kEps);
    m_Script->SetProgressionInstant(0.25f);
    // A share of 0.25 leaves 0.75 * 300 = 225 of the width uncovered on the right.
    EXPECT_NEAR(m_BarRect->offsetMax().x, -225.0f, kEps);
    m_Script->SetProgressionInstant(-3.0f);
    EXPECT_FLOAT_EQ(m_Script->Pourcentage, 0.0f);
}

TEST_F(FollowingBar, FollowsAClampedTargetAndSnapsOnceClose) {
    // The target is clamped when it is set; the shown value then follows over the next frames
    // instead of jumping.
    m_Script->SetProgression(1.5f);
    EXPECT_FLOAT_EQ(m_Script->PourcentageCible, 1.0f);
    Frames(6);
    EXPECT_GT(m_Script->Pourcentage, 0.0f);
    EXPECT_LT(m_Script->Pourcentage, 1.0f);
    // Lock1 is false while the bar is moving and true once it has arrived.
    EXPECT_FALSE(m_Script->Lock1);
    Seconds(3.0f);
    EXPECT_TRUE(m_Script->Lock1);
    // An exact comparison on purpose: smoothing alone would just come close to 1, so this shows
    // the final snap.
    EXPECT_EQ(m_Script->Pourcentage, 1.0f);
    EXPECT_NEAR(m_BarRect->offsetMax().x, 0.0f, kEps);
}

} // namespace
