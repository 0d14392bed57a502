// Who breaks what: the strength of the chisel (0, 20 in fever) and of spirals (1, 2 once big)
// against each obstacle's resistance, and the obstacles that give way to the chisel whatever
// its strength.
#include "ObstacleWorld.h"

#include "game/obstacles/GlassScript.h"
#include "game/obstacles/IronObstacle.h"
#include "game/obstacles/Pinata.h"
#include "game/obstacles/Ramp.h"
#include "game/obstacles/SawScript.h"
#include "game/obstacles/ScaleScript.h"
#include "game/obstacles/TreeObstacleScript.h"
#include "game/obstacles/WallScript.h"

#include <functional>

namespace {

using obstacletest::ObstacleWorld;

// Checks breaking from two sides: the yes-or-no answer of CanBeBrokenBy for a grid of breakers and
// obstacles, and what a real front collision does to a chisel in fever. The first test only asks
// and breaks nothing, so one set of obstacles serves all its rows. The second relies on the
// records of losses, breaks and crashes that the fixture keeps.
class BreakRules : public ObstacleWorld {};

TEST_F(BreakRules, StrengthAgainstResistanceAndForceBreakers) {
    ChiselScript& chisel = SpawnChisel();
    SpiralScrit& spiral = Spiral(false);
    SpiralScrit& bigSpiral = Spiral(true);
    ASSERT_EQ(spiral.Strength, 1);
    ASSERT_EQ(bigSpiral.Strength, 2);

    struct Obstacle {
        const char* name;
        IBreakable* breakable;
    };
    // The order here is the column order of every breaks array below; an obstacle added or moved
    // needs the same change in each row.
    const Obstacle obstacles[] = {
        {"saw", &Make<SawScript>("Saw")},       {"wall", &Make<WallScript>("Wall")},
        {"glass", &Make<GlassScript>("Glass")}, {"ramp", &Make<Ramp>("Ramp")},
        {"pinata", &Make<Pinata>("Pinata")},    {"tree", &Make<TreeObstacleScript>("Tree")},
        {"iron", &Make<IronObstacle>("Iron")},  {"scale", &Make<ScaleScript>("Scale")},
    };
    //                         saw    wall   glass  ramp   pinata tree   iron   scale
    struct Row {
        const char* breaker;
        // A callback rather than a stored reference, because both chisel rows share one object:
        // its Strength has to be set just before each question, or the last value written would
        // count for both.
        std::function<Breaker&()> make;
        bool breaks[8];
    };
    const Row rows[] = {
        {"chisel",
         [&]() -> Breaker& {
             chisel.Strength = 0;
             return chisel;
         },
         {false, false, false, true, false, false, false, false}},
        {"chisel in fever",
         [&]() -> Breaker& {
             chisel.Strength = 20;
             return chisel;
         },
         {true, true, true, true, true, true, true, true}},
        {"spiral",
         [&]() -> Breaker& { return spiral; },
         {false, false, true, false, true, false, false, false}},
        {"big spiral",
         [&]() -> Breaker& { return bigSpiral; },
         {true, true, true, false, true, false, false, false}},
    };
    // Four breakers against eight obstacles give 32 answers. Going from strength 1 to 2 adds the
    // saw and the wall to the glass and the pinata, while the ramp gives way to the chisel even at
    // 0 and to neither spiral.
    for (const Row& row : rows)
        for (size_t i = 0; i < std::size(obstacles); ++i)
            EXPECT_EQ(obstacles[i].breakable->CanBeBrokenBy(row.make()), row.breaks[i])
                << row.breaker << " against " << obstacles[i].name;
}

TEST_F(BreakRules, TheFeverChiselPassesTreesIronAndScalesWithoutBreakingThem) {
    SpawnChisel();
    // The flag and the strength are set separately, since the test does not go through the normal
    // start of fever.
    chisel->FeverON = true;
    chisel->Strength = 20;
    for (IBreakable* deadly : std::initializer_list<IBreakable*>{&Make<TreeObstacleScript>("Tree"),
                                                                 &Make<IronObstacle>("Iron"),
                                                                 &Make<ScaleScript>("Scale")}) {
        // IBreakable gives no way to its game object here, so the cast goes across to the
        // component side of the same object.
        auto* component = dynamic_cast<engine::Component*>(deadly);
        chisel->OnFrontCollision(component->gameObject().AddComponent<engine::BoxCollider>());
        Frames(1);
        EXPECT_TRUE(component->gameObject().activeSelf());
    }
    // Checked after the loop, so a single loss, break or crash from any of the three obstacles
    // fails the test.
    EXPECT_TRUE(loses.empty());
    EXPECT_TRUE(breaks.empty());
    EXPECT_EQ(ObstacleStats::chiselCrashes, 0);
}

} // namespace
