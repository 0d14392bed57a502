// The track's authored content: the catalogues give an element for every level in every cohort,
// every element lays cleanly with every trunk section, and a long run streams elements in
// ahead of the camera and out behind it without a seam.
#include "TrackFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/DugWaveScript.h"

#include <cmath>
#include <set>

namespace {

const char* const kCatalogues[] = {"LevelSections/LevelSections",
                                   "LevelSections/LevelSectionsSimplerLevel"};
const char* const kSections[] = {"templates/track/sections/TrunkSection",
                                 "templates/track/sections/BonusSection",
                                 "templates/track/sections/FinishSection"};

class TrackContentTest : public tracktest::TrackWorld {
protected:
    LevelSections& Load(const std::string& path) {
        engine::GameObject* root = Template(path);
        LevelSections* catalogue = root ? root->GetComponent<LevelSections>() : nullptr;
        EXPECT_TRUE(catalogue) << path;
        return *catalogue;
    }
};

} // namespace

TEST_F(TrackContentTest, EveryLevelHasElementsInEveryCohort) {
    // Every cohort that the element filter knows, and one it does not.
    const char* const cohorts[] = {
        "",          "ButtonGate",     "Nails",        "ContreControlV1_2", "ContreControlV1_3",
        "IceLevels", "PinataObstacle", "RampObstacle", "ScaleObstacle",     "BasketBallHoop",
        "WoodHoop",  "SimplerLevel"};
    for (const char* path : kCatalogues) {
        LevelSections& catalogue = Load(path);
        for (const char* cohort : cohorts) {
            SetCohort(cohort);
            for (int level = 1; level <= 42; ++level) {
                SCOPED_TRACE(std::string(path) + ", cohort \"" + cohort + "\", level " +
                             std::to_string(level));
                SetLevel(level);
                PathScript& track = MakeTrack();
                engine::LogCapture capture;
                track.Init(&catalogue);
                ASSERT_EQ(track.PathElements.size(), 1u);
                // Levels 1 to 40 open with an opening element, long enough to charge the fever
                // from level 4; the infinite ones do not.
                const std::string first = track.PathElements[0]->name();
                EXPECT_EQ(first == "Opening", level <= 3);
                EXPECT_EQ(first == "LongOpening", level >= 4 && level <= 40);
                // Several kinds of element follow (never the same twice in a row).
                std::set<std::string> next;
                for (int i = 0; i < 30; ++i)
                    if (PathElementScript* e = track.GetPathElement()) next.insert(e->name());
                // Level 1 is one gentle run after the opening, ended by its own gate.
                if (level == 1)
                    EXPECT_EQ(next, (std::set<std::string>{"FirstRun", "Opening"}));
                else
                    EXPECT_GE(next.size(), 4u);
                EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, ""));
                engine::DestroyImmediate(track.gameObject());
            }
        }
    }
}

TEST_F(TrackContentTest, EveryElementLaysWithEverySection) {
    std::set<std::string> elements;
    for (const char* path : kCatalogues)
        for (auto& e : Load(path).PathElements)
            elements.insert(e->name());
    elements.insert("FinishLine");
    for (const std::string& name : elements) {
        PathElementScript* element =
            Template("templates/track/elements/" + name)->GetComponent<PathElementScript>();
        ASSERT_TRUE(element) << name;
        for (const char* sectionPath : kSections) {
            SCOPED_TRACE(name + " with " + sectionPath);
            engine::LogCapture capture;
            PathScript& track = MakeTrack();
            PathElementScript* laid = track.AddPathElement(element, Template(sectionPath),
                                                           ComingFrom(-1), 0.25f, 0.25f, 0, 0);
            ASSERT_TRUE(laid);
            EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, ""));
            EXPECT_GT(laid->Lenght(), 0.0f);
            ASSERT_FALSE(laid->Sections.empty());
            for (auto& s : laid->Sections) {
                // The marker's piece count and its scale agree, and the wood lies between the
                // element's markers.
                EXPECT_EQ(float(s->TrunkCount) * s->TrunkLenght, s->Lenght);
                EXPECT_GT(s->TrunkCount, 0);
                const float z = s->transform().localPosition().z;
                EXPECT_GE(z, laid->StartPos);
                EXPECT_LE(z + s->Lenght, laid->EndPos);
                EXPECT_TRUE(s->DugWave);
                EXPECT_EQ(s->DugWave->Vertices.size(), 12u); // uncut
                EXPECT_TRUE(s->StartExtremity);
                EXPECT_TRUE(s->EndExtremity);
                // End caps can be thrown off: they carry a body that rides along until then.
                engine::Rigidbody* body = s->EndExtremity->GetComponent<engine::Rigidbody>();
                ASSERT_TRUE(body);
                EXPECT_TRUE(body->isKinematic());
            }
            engine::DestroyImmediate(track.gameObject());
        }
    }
}

TEST_F(TrackContentTest, ALongRunStreamsTheTrackWithoutASeam) {
    SetLevel(4);
    PathScript& track = MakeTrack();
    track.Init(&Load("LevelSections/LevelSections"));
    Play();
    engine::LogCapture capture;
    std::set<int32_t> created, destroyed;
    std::vector<engine::Ref<PathElementScript>> live;
    for (int frame = 0; frame < 2400; ++frame) {
        // A camera moving at 20 units per second, for 40 seconds.
        m_Camera->SetPosition({0, 6, -10 + 20.0f * float(frame) * kDt});
        Frames(1);
        for (auto& e : track.PathElements)
            created.insert(e->GetInstanceID());
        // Once filled, the track always reaches PathLenght beyond the camera (less one
        // element's length, which comes a frame later) and its first element ends ahead of it.
        if (frame < 30) continue;
        const float cameraZ = m_Camera->position().z;
        PathElementScript* last = track.GetLastPathElement();
        EXPECT_GE(last->transform().position().z + last->EndPos, cameraZ + track.PathLenght - 60);
        EXPECT_GE(track.GetFirstPathElement()->transform().position().z +
                      track.GetFirstPathElement()->EndPos,
                  cameraZ);
    }
    Frames(120); // let the last ones settle
    // Consecutive elements meet marker to marker.
    for (size_t i = 1; i < track.PathElements.size(); ++i) {
        const PathElementScript& a = *track.PathElements[i - 1];
        const PathElementScript& b = *track.PathElements[i];
        EXPECT_NEAR(a.transform().localPosition().z + a.EndPos,
                    b.transform().localPosition().z + b.StartPos, 1e-3f);
    }
    EXPECT_GT(created.size(), 15u);
    EXPECT_LT(track.PathElements.size(), 12u); // those behind were removed
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, ""));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, ""));
}

TEST_F(TrackContentTest, CarvingOffTheEndThrowsTheCapAway) {
    PathElementScript* element =
        Template("templates/track/elements/Straight2")->GetComponent<PathElementScript>();
    PathScript& track = MakeTrack();
    PathElementScript* laid = track.AddPathElement(element, ComingFrom(-1), 0.25f, 0.25f, 0, 0);
    SectionScript& s = *laid->Sections[0];
    engine::Ref<engine::GameObject> cap = s.EndExtremity;
    const float startZ = cap->transform().position().z;

    s.DetachEndExtremity(10.0f);
    EXPECT_EQ(cap->transform().parent(), nullptr);
    engine::Rigidbody* body = cap->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->interpolation(), engine::RigidbodyInterpolation::Interpolate);
    Frames(30);
    ASSERT_TRUE(cap);
    EXPECT_GT(cap->transform().position().z, startZ + 2.0f); // flung forward
    Frames(int(5.0f / kDt));
    EXPECT_FALSE(cap); // gone after 5 s
}
