// Trunk sections and the elements that carry them: pieces, branches, caps, dig points, the
// cached first/last sections and extents, and the cohort variants.
#include "TrackFixture.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/DugWaveScript.h"
#include "game/track/PathObjectScript.h"

#include <cmath>

using engine::Vector3;
using tracktest::Marker;

namespace {

class SectionTest : public tracktest::TrackWorld {
protected:
    // The element laid alone on a fresh track with the ordinary trunk section.
    PathElementScript& Lay(PathElementScript& element) {
        PathScript& path = MakeTrack();
        PathElementScript* laid =
            path.AddPathElement(&element, ComingFrom(-1), 0.25f, 0.25f, 0.0f, 0.0f);
        EXPECT_TRUE(laid);
        return *laid;
    }
};

} // namespace

TEST_F(SectionTest, MarkerLengthGivesTheTrunkPieces) {
    struct Case {
        float lenght;
        int pieces;
    };
    // Rounded to the nearest count; an exact half goes to the even neighbour.
    const Case cases[] = {{36, 3}, {40, 3}, {42, 4}, {30, 2}, {18, 2}, {5, 0}, {12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lenght);
        PathElementScript& laid = Lay(Element("E", 0, 60, {{0, 0, c.lenght}}));
        ASSERT_EQ(laid.Sections.size(), 1u);
        SectionScript& s = *laid.Sections[0];
        EXPECT_EQ(s.TrunkCount, c.pieces);
        EXPECT_FLOAT_EQ(s.Lenght, 12.0f * float(c.pieces));
        ASSERT_EQ(s.Trunks.size(), size_t(c.pieces));
        for (int i = 0; i < c.pieces; ++i) {
            const engine::Transform& t = s.Trunks[size_t(i)]->transform();
            EXPECT_EQ(t.localPosition(), Vector3(0, 0, 12.0f * float(i)));
            EXPECT_EQ(t.localScale(), Vector3(s.Width, s.Width, 1)); // the template's scale is 1
        }
        // The groove is as long and wide as the wood.
        EXPECT_FLOAT_EQ(s.DugWave->LenghtMax, s.Lenght);
        EXPECT_FLOAT_EQ(s.DugWave->Width, s.Width);
        EXPECT_FLOAT_EQ(s.DugWave->DepthMax, s.Width * 0.25f);
    }
}

TEST_F(SectionTest, SectionsReplaceTheMarkersInPlace) {
    PathElementScript& laid = Lay(Element("E", 0, 60, {{3, 10, 24}, {-3, 30, 12}}));
    ASSERT_EQ(laid.Sections.size(), 2u);
    EXPECT_EQ(laid.Sections[0]->transform().localPosition(), Vector3(3, 0, 10));
    EXPECT_EQ(laid.Sections[1]->transform().localPosition(), Vector3(-3, 0, 30));
    EXPECT_EQ(laid.Sections[0]->PathElementParent.get(), &laid);
    EXPECT_TRUE(laid.GetComponentsInChildren<SectionMarkerScript>(true).empty());
    // Every section starts with both caps.
    for (auto& s : laid.Sections) {
        EXPECT_TRUE(s->StartExtremity);
        EXPECT_TRUE(s->EndExtremity);
        EXPECT_TRUE(s->HaveEnd);
        EXPECT_FLOAT_EQ(s->EndExtremity->transform().localPosition().z, s->Lenght);
    }
    EXPECT_EQ(laid.GetPosXmin(), -3.0f);
    EXPECT_EQ(laid.GetPosXmax(), 3.0f);
    EXPECT_EQ(laid.GetWidth(), 6.0f);
    EXPECT_FLOAT_EQ(laid.GetMinPositionZ(), 10.0f);
    EXPECT_FLOAT_EQ(laid.GetMaxPositionZ(), 42.0f); // the wood that ends furthest
}

TEST_F(SectionTest, BranchesFollowEachOtherAlongTheSection) {
    for (int seed : {1, 2, 3, 4, 5}) {
        engine::Random::InitState(seed);
        PathElementScript& laid = Lay(Element("E", 0, 60, {{0, 0, 36}, {0, 40, 12}}));
        for (auto& s : laid.Sections) {
            float previous = 0.0f;
            for (auto& branch : s->Branches) {
                const engine::Transform& t = branch->transform();
                const float z = t.localPosition().z;
                EXPECT_GE(z - previous, 1.0f);
                EXPECT_LE(z - previous, 2.5f);
                EXPECT_LE(z, s->Lenght - 1.0f);
                previous = z;
                const float scale = t.localScale().x;
                EXPECT_GE(scale, 0.5f * s->Width);
                EXPECT_LE(scale, 0.75f * s->Width);
                // Never straight up into the chisel's way: 180 +- 100 degrees about z.
                EXPECT_LT(t.up().y, std::cos(79.0f * 3.14159265f / 180.0f));
            }
            // The loop ends at the first branch beyond the end: the last kept one is within
            // 2.5 of Lenght - 1.
            ASSERT_FALSE(s->Branches.empty());
            EXPECT_GT(previous, s->Lenght - 1.0f - 2.5f);
        }
        // Only the kept branches remain under the section.
        EXPECT_EQ(laid.Sections[0]->transform().childCount(),
                  1 /* groove */ + 3 /* pieces */ + int(laid.Sections[0]->Branches.size()) + 2);
    }
}

// A branch's place is worked out before the branch exists (so that a rising element can get its
// branches later); it must be, to the bit, where building the branch at once put it: the next
// branch starts from it and the end test reads it, so a rounding apart changes how many draws a
// section makes, and every later draw of the game. Far along the track and turned, the round
// trip through the world frame rounds visibly.
TEST_F(SectionTest, BranchPlacesAreThoseOfBranchesBuiltAtOnce) {
    struct Case {
        Vector3 at;
        float yaw;
        int seed;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 1}, {{3, -20, 5000}, 0, 2}, {{-7.5f, -13, 12345.6f}, 17, 3}};
    engine::GameObject* trunk = Template("templates/track/sections/TrunkSection");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        holder.transform().SetPosition(c.at);
        holder.transform().Rotate(Vector3::up(), c.yaw, engine::Space::World);

        engine::Random::InitState(c.seed);
        SectionScript& placed =
            *engine::Instantiate(*trunk, &holder.transform()).GetComponent<SectionScript>();
        placed.transform().SetLocalPosition({1.5f, 0, 7.25f});
        placed.Init(6, true);
        const float afterPlaced = engine::Random::value();
        placed.BuildBranches(1000);

        // The same section built the way branches always were: placed, turned about z, pushed
        // out along its own up, scaled, dropped once past Lenght - 1.
        engine::Random::InitState(c.seed);
        SectionScript& direct =
            *engine::Instantiate(*trunk, &holder.transform()).GetComponent<SectionScript>();
        direct.transform().SetLocalPosition({1.5f, 0, 7.25f});
        const engine::Ref<engine::GameObject> branchRef = direct.BranchRef;
        direct.BranchRef.Reset();
        direct.Init(6);
        std::vector<engine::Transform*> expected;
        for (float last = 0.0f;;) {
            const float z = engine::Random::Range(1.0f, 2.5f) + last;
            engine::GameObject& b = engine::Instantiate(*branchRef, &direct.transform());
            engine::Transform& t = b.transform();
            t.SetLocalPosition({0.0f, -0.5f * direct.Width, z});
            t.Rotate(Vector3::forward(), 180.0f + engine::Random::Range(-100.0f, 100.0f),
                     engine::Space::Self);
            t.Translate(Vector3(0.0f, 0.8f * direct.Width, 0.0f), engine::Space::Self);
            t.SetLocalScale(Vector3::one() *
                            engine::Random::Range(0.5f * direct.Width, 0.75f * direct.Width));
            if (t.localPosition().z > direct.Lenght - 1.0f) break;
            expected.push_back(&t);
            last = t.localPosition().z;
        }
        EXPECT_EQ(engine::Random::value(), afterPlaced) << "the same draws";

        ASSERT_EQ(placed.Branches.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const engine::Transform& got = placed.Branches[i]->transform();
            EXPECT_EQ(got.localPosition(), expected[i]->localPosition());
            EXPECT_EQ(got.localScale(), expected[i]->localScale());
            EXPECT_TRUE(got.localRotation() == expected[i]->localRotation());
        }
        engine::DestroyImmediate(holder);
    }
}

TEST_F(SectionTest, BranchesPlacedForLaterAreBuiltWithinTheBudgetInOrder) {
    engine::GameObject* trunk = Template("templates/track/sections/TrunkSection");
    engine::Random::InitState(4);
    SectionScript& s = *engine::Instantiate(*trunk).GetComponent<SectionScript>();
    s.Init(6, true);
    EXPECT_TRUE(s.Branches.empty());
    ASSERT_TRUE(s.HasBranchesToBuild());
    EXPECT_EQ(s.BuildBranches(0), 0);
    EXPECT_EQ(s.BuildBranches(5), 5);
    EXPECT_EQ(s.Branches.size(), 5u);
    const int32_t rest = s.BuildBranches(1000);
    EXPECT_GT(rest, 20) << "a 72-long section has a branch every 1 to 2.5";
    EXPECT_FALSE(s.HasBranchesToBuild());
    EXPECT_EQ(s.BuildBranches(10), 0);
    ASSERT_EQ(s.Branches.size(), size_t(5 + rest));
    for (size_t i = 1; i < s.Branches.size(); ++i)
        EXPECT_GT(s.Branches[i]->transform().localPosition().z,
                  s.Branches[i - 1]->transform().localPosition().z);
}

TEST_F(SectionTest, AShortSectionHasNoBranch) {
    // A section shorter than 2: the first branch, at least 1 along, is already past Lenght - 1.
    engine::GameObject* trunk = Template("templates/track/sections/TrunkSection");
    engine::GameObject& go = engine::Instantiate(*trunk);
    SectionScript& s = *go.GetComponent<SectionScript>();
    s.TrunkLenght = 1.9f;
    s.Init(1);
    EXPECT_TRUE(s.Branches.empty());
}

TEST_F(SectionTest, CapsComeAndGo) {
    PathElementScript& laid = Lay(Element("E", 0, 30, {{0, 0, 24}}));
    SectionScript& s = *laid.Sections[0];
    s.AddStartExtremity(); // already there: nothing more
    EXPECT_EQ(laid.Sections[0]->transform().childCount(), 1 + 2 + int(s.Branches.size()) + 2);
    laid.RemoveFirstExtremity();
    laid.RemoveLastExtremity();
    EXPECT_FALSE(s.StartExtremity);
    EXPECT_FALSE(s.EndExtremity);
    EXPECT_FALSE(s.HaveEnd);

    // Without an end cap template the end still counts as live until removed.
    s.EndExtremityRef.Reset();
    s.AddEndExtremity();
    EXPECT_TRUE(s.HaveEnd);
    EXPECT_FALSE(s.EndExtremity);
    s.RemoveEndExtremity();
    EXPECT_FALSE(s.HaveEnd);
}

TEST_F(SectionTest, DigPointsReachTheGrooveInTheSectionsFrame) {
    PathElementScript& laid = Lay(Element("E", 0, 40, {{3, 4, 24}}));
    laid.transform().SetLocalPosition({0, 1, 100}); // the section's origin is now (3, 1, 104)
    SectionScript& s = *laid.Sections[0];
    DugWaveScript& wave = *s.DugWave;

    s.AddDigPoint({3.2f, 0.8f, 106.0f}); // 0.2 deep, 2 along: flat up to 2, then the cut
    const size_t n = wave.Wave.size();
    EXPECT_NEAR(wave.Wave[n - 6].y, -0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(wave.Wave[n - 6].z, 2.0f);

    // Beyond the end: taken at the end, which closes the groove.
    s.AddDigPoint({3.0f, 0.7f, 140.0f});
    EXPECT_TRUE(wave.lastPointAdded);
    EXPECT_FLOAT_EQ(wave.Wave.back().z, 24.0f);
    EXPECT_NEAR(wave.Wave.back().y, -0.3f, 1e-5f);
}

TEST_F(SectionTest, FirstSectionIsTheNearestEarliestOnATie) {
    PathElementScript& laid = Lay(Element("E", 0, 40, {{0, 10, 12}, {3, 5, 12}, {-3, 5, 12}}));
    EXPECT_EQ(laid.GetFirstSection(), laid.Sections[1].get());
    // The last section is the one whose wood ends furthest, the earliest on a tie.
    EXPECT_EQ(laid.GetLastSection(), laid.Sections[0].get());
    // Answers are cached: moving a section later does not change them.
    laid.Sections[2]->transform().SetLocalPosition({-3, 0, 0});
    EXPECT_EQ(laid.GetFirstSection(), laid.Sections[1].get());
}

TEST_F(SectionTest, AnElementWithoutSections) {
    PathElementScript& laid = Lay(Element("E", 0, 40, {}));
    EXPECT_EQ(laid.GetFirstSection(), nullptr);
    EXPECT_EQ(laid.GetLastSection(), nullptr);
    EXPECT_TRUE(std::isinf(laid.GetMaxPositionZ()));
    EXPECT_TRUE(std::isinf(laid.GetMinPositionZ()));
    EXPECT_EQ(laid.GetWidth(), -2.0f);
    laid.RemoveFirstExtremity(); // nothing to remove
    laid.RemoveLastExtremity();
}

TEST_F(SectionTest, AnElementWithoutMarkersIsReported) {
    engine::GameObject& root =
        engine::GameObject::CreateIn(engine::World::Current().AssetScene(), "NoMarkers");
    PathElementScript& element = root.AddComponent<PathElementScript>();
    engine::LogCapture capture;
    Lay(element);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "lacks its MarkerStart child"));
}

TEST_F(SectionTest, LargerTrunkCohortTriplesTheWidthButNotOnTheFinishLine) {
    SetCohort("LargerTrunk");
    PathElementScript& ordinary = Lay(Element("E", 0, 30, {{0, 0, 24}}));
    EXPECT_FLOAT_EQ(ordinary.Sections[0]->Width, 4.8f);
    // The end cap sits lower to meet the thicker log.
    EXPECT_FLOAT_EQ(ordinary.Sections[0]->EndExtremity->transform().localPosition().y, -1.44f);

    // A parent carrying a finish line keeps the normal width.
    PathElementScript& finish = Element("F", 0, 30, {{0, 0, 24}});
    auto& registry = engine::TypeRegistry::Instance();
    struct FinishLineStub : engine::Component {};
    if (!registry.Has("FinishLineScript"))
        registry.AddComponent<FinishLineStub>("FinishLineScript");
    finish.gameObject().AddComponent(registry.Find("FinishLineScript")->create());
    EXPECT_FLOAT_EQ(Lay(finish).Sections[0]->Width, 1.6f);

    SetCohort("");
    EXPECT_FLOAT_EQ(Lay(Element("E", 0, 30, {{0, 0, 24}})).Sections[0]->Width, 1.6f);
}

TEST_F(SectionTest, ColorimetrieCohortUsesTheAlternativeWoodWhenBothAreSet) {
    engine::GameObject* sectionTemplate = Template("templates/track/sections/TrunkSection");
    auto materials = [&](const std::string& cohort, bool alternatives) {
        SetCohort(cohort);
        engine::GameObject& go = engine::Instantiate(*sectionTemplate);
        SectionScript& s = *go.GetComponent<SectionScript>();
        if (alternatives) {
            s.NewMaterial_IN = s.Material_OUT;
            s.NewMaterial_OUT = s.Material_IN;
        }
        s.Init(1);
        return s.DugWave->GetComponent<engine::MeshRenderer>()->sharedMaterials();
    };
    const auto plain = materials("", true);
    ASSERT_EQ(plain.size(), 2u);
    const auto swapped = materials("Colorimetrie", true);
    EXPECT_EQ(swapped[0], plain[1]);
    EXPECT_EQ(swapped[1], plain[0]);
    EXPECT_EQ(materials("Colorimetrie", false), plain);
}

TEST_F(SectionTest, ObstaclesKnowWhereTheirElementEnds) {
    PathElementScript& e = Element("E", -5, 35, {{0, 0, 24}});
    engine::GameObject& obstacle = engine::GameObject::Create("Saw", &e.transform());
    obstacle.AddComponent<PathObjectScript>();
    PathScript& path = MakeTrack();
    path.AddPathElement(&Element("Before", 0, 50, {}), ComingFrom(-1), 0.25f, 0.25f, 0, 0);
    PathElementScript* laid = path.AddPathElement(&e, ComingFrom(-1), 0.25f, 0.25f, 0, 0);
    Frames(1);
    PathObjectScript* saw = laid->GetComponentInChildren<PathObjectScript>();
    ASSERT_TRUE(saw);
    EXPECT_FLOAT_EQ(saw->EndPos(), 55.0f + 35.0f); // the element sits at 55

    engine::GameObject& loose = engine::GameObject::Create("Loose");
    EXPECT_EQ(loose.AddComponent<PathObjectScript>().EndPos(), 0.0f);
}
