// Laying elements on the track: where they go, the push of the rest of the track, the fly-in,
// the joining of touching wood, keeping the track filled around the camera and the finish line.
#include "TrackFixture.h"

#include "engine/core/Log.h"
#include "game/rewards/FinishLineScript.h"

#include <cmath>

using engine::Vector3;
using tracktest::Marker;

namespace {

class PathLayingTest : public tracktest::TrackWorld {
protected:
    // Runs frames until every glide has arrived (they converge within a second or two).
    void Settle() { Frames(180); }

    static std::vector<float> LocalZs(const PathScript& path) {
        std::vector<float> z;
        for (auto& e : path.PathElements)
            z.push_back(e->transform().localPosition().z);
        return z;
    }
};

} // namespace

TEST_F(PathLayingTest, AnElementStartsWhereThePreviousOneEnds) {
    // The first element (on an empty track, no chisel) goes to the origin.
    PathElementScript& first = Element("First", 0, 100, {});
    PathElementScript& next = Element("Next", -15, 15, {}); // 30 long, start marker at -15
    PathScript& path = MakeTrack();
    path.AddPathElement(&first, ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    path.AddPathElement(&next, ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    Settle();
    EXPECT_EQ(LocalZs(path), (std::vector<float>{0.0f, 115.0f}));
    EXPECT_FLOAT_EQ(path.PathElements[1]->StartPos, -15.0f);
    EXPECT_FLOAT_EQ(path.PathElements[1]->Lenght(), 30.0f);
    // The markers are read and gone.
    EXPECT_EQ(path.PathElements[1]->transform().Find("MarkerStart"), nullptr);
    EXPECT_EQ(path.PathElements[1]->transform().Find("MarkerEnd"), nullptr);
    EXPECT_EQ(path.PathElements[1]->ParentPath.get(), &path);
}

TEST_F(PathLayingTest, InsertingInTheMiddlePushesTheRestForward) {
    PathElementScript& a = Element("A", 0, 100, {});
    PathElementScript& b = Element("B", -15, 15, {});
    PathElementScript& c = Element("C", 0, 20, {});
    PathScript& path = MakeTrack();
    path.AddPathElement(&a, ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    path.AddPathElement(&c, ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    path.AddPathElement(&c, ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    Settle();
    ASSERT_EQ(LocalZs(path), (std::vector<float>{0, 100, 120}));

    // Twice at position 1, at once: the pushes add up.
    path.InsertPathElement(1, &b, ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    path.InsertPathElement(1, &b, ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    Settle();
    EXPECT_EQ(LocalZs(path), (std::vector<float>{0, 115, 145, 160, 180}));
}

TEST_F(PathLayingTest, ANewElementFliesInFromItsSide) {
    struct Case {
        ComingFrom from;
        Vector3 start;
    };
    const Case cases[] = {
        {ComingFrom::TOP, {0, 20, 0}},   {ComingFrom::BOTTOM, {0, -20, 0}},
        {ComingFrom::RIGHT, {20, 0, 0}}, {ComingFrom::LEFT, {-20, 0, 0}},
        {ComingFrom::FRONT, {0, 0, 20}}, {ComingFrom::BACK, {0, 0, -20}},
        {ComingFrom(9), {0, 0, 0}},
    };
    PathElementScript& a = Element("A", 0, 10, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.from));
        PathScript& path = MakeTrack();
        path.AddPathElement(&a, ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
        PathElementScript* e = path.AddPathElement(&a, c.from, 0.25f, 0.25f, 0.0f, 0.5f);
        // Still waiting for its delay: it stands at its start.
        Frames(1);
        EXPECT_EQ(e->transform().localPosition(), Vector3(0, 0, 10) + c.start);
        Settle();
        EXPECT_EQ(e->transform().localPosition(), Vector3(0, 0, 10));
    }
}

// The first element ends its marker at 24; its wood may stop short of it or run past it, and
// the next element's wood may start after its start marker or before it (both overhang the
// joint; trunks come in whole pieces of 12). Only wood that meets, in the same lane, loses
// its caps.
TEST_F(PathLayingTest, TouchingWoodLosesTheCapsBetweenElements) {
    struct Case {
        const char* name;
        float firstWoodEnd;   // where the first element's wood ends (its end marker is at 24)
        float secondSectionZ; // where the second element's wood starts after its start marker
        float secondSectionX; // the lane of the second element's wood
        bool joined;
    };
    const Case cases[] = {
        {"flush", 24.0f, 0.0f, 0.0f, true},
        {"within half a unit", 24.0f, 0.5f, 0.0f, true},
        {"a gap of 0.6", 24.0f, 0.6f, 0.0f, false},
        {"a gap of 6", 24.0f, 6.0f, 0.0f, false},
        {"the first runs 12 past its end, the second starts 12 late: they meet", 36.0f, 12.0f, 0.0f,
         true},
        {"the first stops 12 short, the second starts 12 early: they meet", 12.0f, -12.0f, 0.0f,
         true},
        {"the first runs 12 past, the second starts 12 early: they overlap by 24", 36.0f, -12.0f,
         0.0f, false},
        {"the first stops 12 short, the second starts 12 late: a gap of 24", 12.0f, 12.0f, 0.0f,
         false},
        {"flush but in another lane", 24.0f, 0.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathElementScript& a = Element("A", 0, 24, {{0, 0, c.firstWoodEnd}});
        PathElementScript& b = Element("B", 0, 36, {{c.secondSectionX, c.secondSectionZ, 24}});
        PathScript& path = MakeTrack();
        PathElementScript* first = path.AddPathElement(&a, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
        PathElementScript* second = path.AddPathElement(&b, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
        SectionScript* end = first->GetLastSection();
        SectionScript* start = second->GetFirstSection();
        EXPECT_EQ(bool(end->EndExtremity), !c.joined);
        EXPECT_EQ(end->HaveEnd, !c.joined);
        EXPECT_EQ(bool(start->StartExtremity), !c.joined);
        // The outer caps stay.
        EXPECT_TRUE(first->GetFirstSection()->StartExtremity);
        EXPECT_TRUE(second->GetLastSection()->EndExtremity);
    }
}

TEST_F(PathLayingTest, AnElementInsertedBetweenTwoJoinsBothSides) {
    PathElementScript& flush = Element("Flush", 0, 24, {{0, 0, 24}});
    PathScript& path = MakeTrack();
    path.AddPathElement(&flush, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    path.AddPathElement(&flush, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    Settle();
    PathElementScript* middle =
        path.InsertPathElement(1, &flush, ComingFrom::TOP, 0.25f, 0.25f, 0, 0);
    ASSERT_EQ(path.PathElements.size(), 3u);
    EXPECT_FALSE(middle->GetFirstSection()->StartExtremity);
    EXPECT_FALSE(middle->GetLastSection()->EndExtremity);
    EXPECT_FALSE(path.PathElements[2]->GetFirstSection()->StartExtremity);
}

TEST_F(PathLayingTest, TheTrackKeepsItselfFilledAroundTheCamera) {
    SetLevel(3);
    PathElementScript& a = Element("A", 0, 30, {{0, 0, 24}}, {3});
    PathElementScript& b = Element("B", 0, 30, {{0, 0, 24}}, {3});
    PathScript& path = MakeTrack();
    path.PathLenght = 100;
    path.Init(&Catalogue({&a, &b}));
    ASSERT_EQ(path.PathElements.size(), 1u);
    EXPECT_EQ(path.CameraTransform.get(), m_Camera);

    // Not in play: nothing happens.
    Frames(10);
    EXPECT_EQ(path.PathElements.size(), 1u);

    // One element per frame until the track reaches 100 beyond the camera: ends at 30, 60, 90, 120.
    Play();
    Frames(1);
    EXPECT_EQ(path.PathElements.size(), 2u);
    Frames(10);
    EXPECT_EQ(path.PathElements.size(), 4u);

    // The camera moves on: the first element goes once its end is behind the camera, the
    // track grows ahead.
    m_Camera->SetPosition({0, 5, 29}); // the track must now reach 129: one more element
    Frames(1);
    EXPECT_EQ(path.PathElements.size(), 5u);
    m_Camera->SetPosition({0, 5, 31}); // the end of the first one (30) is behind
    Frames(1);
    EXPECT_EQ(path.PathElements.size(), 4u);
    EXPECT_FLOAT_EQ(path.GetFirstPathElement()->transform().position().z, 30.0f);
    EXPECT_FLOAT_EQ(path.GetLastPathElement()->transform().localPosition().z, 120.0f);
    // At most one element comes and one goes per frame.
    m_Camera->SetPosition({0, 5, 95});
    Frames(1);
    EXPECT_EQ(path.PathElements.size(), 4u);
    EXPECT_FLOAT_EQ(path.GetFirstPathElement()->transform().position().z, 60.0f);

    // Frozen outside IDLE and PLAY.
    m_States->ChangeState(GameState::LOSE);
    m_Camera->SetPosition({0, 5, 500});
    Frames(5);
    EXPECT_EQ(path.PathElements.size(), 4u);
}

TEST_F(PathLayingTest, NoElementIsAddedOnceTheFinishLineIsLaid) {
    SetLevel(2);
    PathElementScript& a = Element("A", 0, 30, {{0, 0, 24}}, {2});
    PathScript& path = MakeTrack();
    path.PathLenght = 60;
    path.Init(&Catalogue({&a}));
    Play();
    Frames(5);
    const size_t before = path.PathElements.size();

    path.AddFinishLine(ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
    EXPECT_TRUE(FinishLineScript::CurrentFinishLine);
    ASSERT_EQ(path.PathElements.size(), before + 1);
    PathElementScript* line = path.GetLastPathElement();
    EXPECT_EQ(line->name(), "FinishLine");
    // It carries the finish section, not the level's trunk.
    ASSERT_FALSE(line->Sections.empty());
    EXPECT_EQ(line->Sections[0]->name(), "FinishSection");

    // However far the camera goes, nothing is added; what is behind is still removed.
    m_Camera->SetPosition({0, 5, 1000});
    Frames(20);
    EXPECT_TRUE(path.PathElements.empty());
}

TEST_F(PathLayingTest, TheLevelsTrunkSectionReplacesTheMarkers) {
    // Level 5 is a bonus level with FirstBonusLevel 5 and IntervalBonusLevel 5.
    m_Levels->FirstBonusLevel = 5;
    m_Levels->IntervalBonusLevel = 5;
    PathElementScript& a = Element("A", 0, 24, {{0, 0, 24}}, {4, 5});
    for (int level : {4, 5}) {
        SetLevel(level);
        PathScript& path = MakeTrack();
        path.Init(&Catalogue({&a}));
        ASSERT_EQ(path.PathElements.size(), 1u);
        EXPECT_EQ(path.PathElements[0]->Sections[0]->name(),
                  level == 5 ? "BonusSection" : "TrunkSection");
    }
}

TEST_F(PathLayingTest, LateralExtentWidensAndNeverNarrows) {
    PathElementScript& straight = Element("Straight", 0, 24, {{0, 0, 24}});
    PathElementScript& right = Element("Right", 0, 24, {{0, 0, 12}, {3, 12, 12}});
    PathElementScript& sides = Element("Sides", 0, 24, {{-3, 0, 24}, {3, 0, 24}});
    PathElementScript& empty = Element("Empty", 0, 24, {});
    PathScript& path = MakeTrack();
    path.AddPathElement(&straight, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    EXPECT_EQ(path.GetPosXmin(), 0.0f);
    EXPECT_EQ(path.GetPosXmax(), 0.0f);
    EXPECT_EQ(path.GetLastPathElement()->GetWidth(), 0.0f);
    path.AddPathElement(&right, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    EXPECT_EQ(path.GetPosXmax(), 3.0f);
    EXPECT_EQ(path.GetPosXmin(), 0.0f);
    path.AddPathElement(&sides, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    EXPECT_EQ(path.GetPosXmin(), -3.0f);
    // An element without sections reports 1 and -1 and leaves the extent alone.
    PathElementScript* none = path.AddPathElement(&empty, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    EXPECT_EQ(none->GetPosXmin(), 1.0f);
    EXPECT_EQ(none->GetPosXmax(), -1.0f);
    EXPECT_EQ(none->GetWidth(), -2.0f);
    path.RemovePathElement(0);
    path.RemovePathElement(0);
    EXPECT_EQ(path.GetPosXmin(), -3.0f);
    EXPECT_EQ(path.GetPosXmax(), 3.0f);
}

TEST_F(PathLayingTest, QueriesOnAnEmptyTrack) {
    PathScript& path = MakeTrack();
    EXPECT_EQ(path.GetFirstPathElement(), nullptr);
    EXPECT_EQ(path.GetLastPathElement(), nullptr);
    EXPECT_EQ(path.GetCurrentPathElement(), nullptr);
    EXPECT_EQ(path.GetFirstSection(), nullptr);
    EXPECT_EQ(path.GetLastSection(), nullptr);
    EXPECT_EQ(path.GetLastSection(3), nullptr);
    path.RemovePathElement();
    path.RemovePathElement(2);
    EXPECT_TRUE(path.PathElements.empty());
}

TEST_F(PathLayingTest, FirstAndLastSectionsOfTheTrack) {
    PathElementScript& two = Element("Two", 0, 40, {{0, 12, 12}, {0, 0, 12}});
    PathScript& path = MakeTrack();
    path.AddPathElement(&two, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    path.AddPathElement(&two, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    Settle();
    // The first section is the nearest one, whatever the order of the markers.
    EXPECT_EQ(path.GetFirstSection(), path.PathElements[0]->Sections[1].get());
    EXPECT_EQ(path.GetLastSection(), path.PathElements[1]->Sections[0].get());
    EXPECT_EQ(path.GetLastSection(0), path.PathElements[0]->Sections[0].get());
    EXPECT_EQ(path.GetCurrentPathElementID(), 0); // the blade counts as at the origin here
}

// An element that rises from under the water gets its branches over the next frames, a budget a
// frame and the nearest first, and all of them while its wood is still under the water, even
// when a level start lays several long elements at once. One that comes into sight at once has
// them at once. The sinking track of the level before builds none.
TEST_F(PathLayingTest, BranchesOfRisingElementsAreBuiltBeforeTheyComeUp) {
    auto sections = [](const PathScript& path) {
        std::vector<SectionScript*> all;
        for (auto& e : path.PathElements)
            for (auto& s : e->Sections)
                all.push_back(s.get());
        return all;
    };
    auto built = [&](const PathScript& path) {
        size_t n = 0;
        for (SectionScript* s : sections(path))
            n += s->Branches.size();
        return n;
    };
    PathElementScript& run = Element("Run", 0, 72, {{0, 0, 72}});

    PathScript& shown = MakeTrack();
    PathElementScript* atOnce = shown.AddPathElement(&run, ComingFrom(-1), 0.25f, 0.25f, 0, 0);
    EXPECT_FALSE(atOnce->Sections[0]->Branches.empty());
    EXPECT_FALSE(atOnce->Sections[0]->HasBranchesToBuild());
    EXPECT_FALSE(shown.HasBranchesToBuild());

    PathScript& path = MakeTrack();
    for (int i = 0; i < 4; ++i)
        path.AddPathElement(&run, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    EXPECT_EQ(built(path), 0u);
    ASSERT_TRUE(path.HasBranchesToBuild());
    size_t before = 0;
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE(frame);
        // One more a frame, as the filling lays them at a level start.
        if (frame < 4) path.AddPathElement(&run, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
        Frames(1);
        const size_t now = built(path);
        EXPECT_LE(now - before, size_t(PathScript::kBranchesPerFrame));
        before = now;
        for (SectionScript* s : sections(path))
            if (s->PathElementParent->transform().localPosition().y > -10.0f)
                EXPECT_FALSE(s->HasBranchesToBuild()) << "risen halfway with branches missing";
        if (frame == 1) {
            // The nearest first: the first element is done before the last one begins.
            EXPECT_FALSE(path.PathElements.front()->Sections[0]->HasBranchesToBuild());
            EXPECT_TRUE(path.PathElements.back()->Sections[0]->Branches.empty());
        }
    }
    EXPECT_FALSE(path.HasBranchesToBuild());

    PathScript& sinking = MakeTrack();
    sinking.AddPathElement(&run, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    sinking.Leave();
    sinking.AddPathElement(&run, ComingFrom::BOTTOM, 0.25f, 0.25f, 0, 0);
    Frames(10);
    EXPECT_EQ(built(sinking), 0u);
    EXPECT_FALSE(sinking.HasBranchesToBuild());
}

namespace {

// Starts a level from inside a frame, as the menu's state change does.
struct LevelStarter : engine::Component {
    PathScript* path = nullptr;
    LevelSections* sections = nullptr;
    void Update() override {
        if (!path) return;
        path->Init(sections);
        path = nullptr;
    }
};

} // namespace

// The frame of a level start lays the track's first element among much other work: its
// branches start in the frame after, still a budget a frame.
TEST_F(PathLayingTest, TheFrameThatStartsATrackBuildsNoBranches) {
    SetLevel(2);
    PathElementScript& run = Element("Run", 0, 72, {{0, 0, 72}}, {2});
    auto& starter = engine::GameObject::Create("Starter").AddComponent<LevelStarter>();
    PathScript& path = MakeTrack();
    Frames(1); // both started
    starter.path = &path;
    starter.sections = &Catalogue({&run});
    auto built = [&] {
        size_t n = 0;
        for (auto& e : path.PathElements)
            for (auto& s : e->Sections)
                n += s->Branches.size();
        return n;
    };
    Frames(1);
    ASSERT_EQ(path.PathElements.size(), 1u);
    EXPECT_EQ(built(), 0u);
    EXPECT_TRUE(path.HasBranchesToBuild());
    Frames(1);
    EXPECT_GT(built(), 0u);
    EXPECT_LE(built(), size_t(PathScript::kBranchesPerFrame));
}
