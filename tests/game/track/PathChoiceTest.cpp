// Which track element comes next: the opening element, never the same twice in a row, one use
// of UseOnlyOnce elements, the level filter and the cohort filter on obstacle kinds.
#include "TrackFixture.h"

#include "engine/core/Log.h"

#include <map>
#include <set>

using tracktest::Marker;

namespace {

// Builds small catalogues of named elements and looks at which names a track picks from them. Init
// lays the opening element, and later picks come either from GetPathElement alone or from
// AddPathElement, which also lays them. The last pick and the used-up elements are kept per track,
// so a test that needs a clean start makes a new one. Level and cohort must be set before the
// track is started, because the opening choice is already filtered by them.
class PathChoiceTest : public tracktest::TrackWorld {
protected:
    // A short straight element for the given levels.
    PathElementScript& Plain(const std::string& name, std::vector<int32_t> levels = {1},
                             bool infinite = false) {
        return Element(name, 0, 12, {{0, 0, 12}}, std::move(levels), infinite);
    }

    PathScript& StartedTrack(LevelSections& catalogue) {
        PathScript& track = MakeTrack();
        track.Init(&catalogue);
        return track;
    }

    // The names chosen by `count` successive choices on a track that is not empty.
    std::vector<std::string> Choices(PathScript& track, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            // Nothing is laid here, so the no-repeat tests also show that GetPathElement itself
            // remembers its last pick. A null result becomes a name, and the caller's comparison
            // then fails readably instead of crashing.
            PathElementScript* e = track.GetPathElement();
            names.push_back(e ? e->name() : "(none)");
        }
        return names;
    }
};

void AddComponentNamed(engine::GameObject& object, const std::string& typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(typeName);
    // A mistyped name in a case table fails here with that name, before a null type is used.
    ASSERT_TRUE(type && type->create) << typeName;
    object.AddComponent(type->create());
}

} // namespace

TEST_F(PathChoiceTest, ANewLevelOpensWithItsUseAtFirstElement) {
    PathElementScript& a = Plain("A", {1, 2});
    PathElementScript& b = Plain("B", {2});
    b.UseAtFirst = true;
    PathElementScript& c = Plain("C", {1, 2});
    c.UseAtFirst = true;
    LevelSections& catalogue = Catalogue({&a, &b, &c});

    SetLevel(2);
    PathScript& onTwo = StartedTrack(catalogue);
    ASSERT_EQ(onTwo.PathElements.size(), 1u);
    EXPECT_EQ(onTwo.PathElements[0]->name(), "B"); // the first kept one, in catalogue order
    EXPECT_EQ(onTwo.PreviousPathElement.get(), &b);

    SetLevel(1); // B is not for level 1
    PathScript& onOne = StartedTrack(catalogue);
    // A stands earlier in the catalogue and suits level 1 too, but it lacks UseAtFirst, so C goes
    // ahead of it.
    EXPECT_EQ(onOne.PathElements[0]->name(), "C");
}

TEST_F(PathChoiceTest, WithoutAUseAtFirstElementTheOpeningIsRandom) {
    PathElementScript& a = Plain("A");
    PathElementScript& b = Plain("B");
    LevelSections& catalogue = Catalogue({&a, &b});
    std::set<std::string> openings;
    // With an even draw, twenty openings would all be the same about once in 524,000 runs (2 /
    // 2^20).
    for (int i = 0; i < 20; ++i)
        openings.insert(StartedTrack(catalogue).PathElements[0]->name());
    EXPECT_EQ(openings, (std::set<std::string>{"A", "B"}));
}

TEST_F(PathChoiceTest, NeverTheSameElementTwiceInARow) {
    PathElementScript& a = Plain("A");
    PathElementScript& b = Plain("B");
    PathElementScript& c = Plain("C");

    // Two candidates: they alternate.
    PathScript& two = StartedTrack(Catalogue({&a, &b}));
    // Starting from the opening element makes the first later choice count as a possible repeat
    // too.
    std::string last = two.PathElements[0]->name();
    for (const std::string& name : Choices(two, 30)) {
        EXPECT_NE(name, last);
        last = name;
    }

    // Three: never a repeat, and every one comes up.
    PathScript& three = StartedTrack(Catalogue({&a, &b, &c}));
    last = three.PathElements[0]->name();
    std::map<std::string, int> seen;
    for (const std::string& name : Choices(three, 300)) {
        EXPECT_NE(name, last);
        last = name;
        ++seen[name];
    }
    EXPECT_EQ(seen.size(), 3u);
    for (auto& [name, count] : seen)
        EXPECT_GT(count, 60) << name; // uniform among the other two: about 100 each

    // A single candidate is chosen again.
    PathScript& one = StartedTrack(Catalogue({&a}));
    // The opening was A as well, so barring the previous element would leave nothing; the
    // no-repeat rule has to give way here.
    EXPECT_EQ(Choices(one, 5), std::vector<std::string>(5, "A"));
}

TEST_F(PathChoiceTest, UseOnlyOnceElementsAppearOncePerTrack) {
    PathElementScript& a = Plain("A");
    PathElementScript& once = Plain("Once");
    once.UseOnlyOnce = true;
    LevelSections& catalogue = Catalogue({&a, &once});

    for (int track = 0; track < 2; ++track) {
        PathScript& path = StartedTrack(catalogue);
        // The count of one does not depend on luck. If A opens, the no-repeat rule forces Once
        // next; if Once opens, it is used up and A fills the other twelve places.
        for (int i = 0; i < 12; ++i)
            path.AddPathElement(ComingFrom::BOTTOM, 0.25f, 0.25f, 0.0f, 0.0f);
        int uses = 0;
        for (auto& e : path.PathElements)
            uses += e->name() == "Once";
        EXPECT_EQ(uses, 1) << "track " << track; // each new track starts fresh
        ASSERT_EQ(path.NotReusablePathElements.size(), 1u);
        EXPECT_EQ(path.NotReusablePathElements[0].get(), &once);
    }
}

TEST_F(PathChoiceTest, LevelFilterAndInfiniteLevels) {
    // The largest listed level is 3, so level 4 and beyond are infinite levels.
    PathElementScript& first = Plain("L1", {1});
    PathElementScript& middle = Plain("L2-3", {2, 3});
    PathElementScript& third = Plain("L3", {3});
    PathElementScript& endless = Plain("Endless", {1}, true);
    LevelSections& catalogue = Catalogue({&first, &middle, &third, &endless});

    // Up to level 3 the lists decide, so Endless appears on level 1 but not on 2 or 3. From level
    // 4 on only the infinite flag counts, which shuts out L2-3 and L3.
    const std::map<int, std::set<std::string>> expected = {{1, {"L1", "Endless"}},
                                                           {2, {"L2-3"}},
                                                           {3, {"L2-3", "L3"}},
                                                           {4, {"Endless"}},
                                                           {9, {"Endless"}}};
    for (auto& [level, names] : expected) {
        SetLevel(level);
        PathScript& path = StartedTrack(catalogue);
        std::set<std::string> seen;
        for (auto& e : path.PathElements)
            seen.insert(e->name());
        // The sets must match exactly, so each allowed element has to turn up. At most two are
        // allowed on a level and two alternate, so the opening and one choice already show both.
        for (const std::string& name : Choices(path, 40))
            seen.insert(name);
        EXPECT_EQ(seen, names) << "level " << level;
    }
}

TEST_F(PathChoiceTest, NoCandidateIsReportedAsAContentError) {
    PathElementScript& a = Plain("A", {2});
    SetLevel(1);
    PathScript& path = MakeTrack();
    // The capture has to exist before Init runs, which is why the track is not made with
    // StartedTrack.
    engine::LogCapture capture;
    // Level 1 lies below the largest listed level, 3, so it is no infinite level and neither
    // element qualifies.
    path.Init(&Catalogue({&a, &Plain("B", {3})}));
    EXPECT_TRUE(path.PathElements.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no track element for level 1"));
}

TEST_F(PathChoiceTest, CohortsKeepSomeObstacleKindsOffTheTrack) {
    struct Case {
        const char* obstacle;
        const char* cohort;
        bool kept;
    };
    // For the iron and tree kinds the table names a cohort that drops them; for the other kinds,
    // one that lets them in.
    const Case cases[] = {
        {"GateScript", "ButtonGate", true},
        {"GateScript", "", false},
        {"NailsScript", "Nails", true},
        {"NailsScript", "ButtonGate", false},
        {"IronObstacle", "", true},
        {"IronObstacle", "ContreControlV1_2", false},
        {"GlassScript", "IceLevels", true},
        {"GlassScript", "", false},
        {"Pinata", "PinataObstacle", true},
        {"Pinata", "", false},
        {"Ramp", "RampObstacle", true},
        {"Ramp", "", false},
        {"ScaleScript", "ScaleObstacle", true},
        {"ScaleScript", "", false},
        {"TreeObstacleScript", "", true},
        {"TreeObstacleScript", "ContreControlV1_3", false},
        {"BasketBallHoop", "BasketBallHoop", true},
        {"BasketBallHoop", "", false},
        {"WoodHoopScript", "WoodHoop", true},
        {"WoodHoopScript", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.obstacle) + " in cohort \"" + c.cohort + "\"");
        SetCohort(c.cohort);
        // The obstacle sits deep in the element: a descendant counts.
        PathElementScript& withObstacle = Plain(c.obstacle);
        engine::GameObject& group =
            engine::GameObject::Create("Obstacles", &withObstacle.transform());
        AddComponentNamed(engine::GameObject::Create("Obstacle", &group.transform()), c.obstacle);
        // Carries no obstacle, so a candidate remains when the other element is filtered out.
        PathElementScript& plain = Plain("Plain");

        PathScript& path = StartedTrack(Catalogue({&plain, &withObstacle}));
        std::set<std::string> seen{path.PathElements[0]->name()};
        // If both elements are kept they alternate and the first choice after the opening
        // completes the pair; if one is dropped, ten choices give it ample chance to show up
        // wrongly.
        for (const std::string& name : Choices(path, 10))
            seen.insert(name);
        EXPECT_EQ(seen.count(c.obstacle) == 1, c.kept);
        EXPECT_EQ(seen.count("Plain"), 1u);
    }
}
