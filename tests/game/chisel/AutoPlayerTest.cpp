// The built-in player carves a track of several lanes and gaps through the pointer alone, as a
// person would: no wrong digging, every lane reached, spirals dropped in the gaps. It meets the
// real obstacles as a person would: round what nothing breaks, a big spiral at a wall, the blade
// lifted over nails; and it presses start when the menu waits. Below skill 1 it slips as a
// person does, on a generator of its own.
#include "ChiselTestWorld.h"

#include "engine/core/Random.h"
#include "engine/reflect/Instantiate.h"
#include "game/chisel/AutoPlayer.h"
#include "game/chisel/SpiralScrit.h"
#include "game/obstacles/WallScript.h"

#include <algorithm>
#include <set>
#include <vector>

using chiseltest::ChiselWorld;

namespace {

class AutoPlayerTest : public ChiselWorld {
protected:
    // Lanes -3, 0 and 3; gaps, a lane change across a gap and two touching sections.
    void LayTrack() {
        AddSection(0.0f, 3.0f, 24.0f);
        AddSection(3.0f, 33.0f, 24.0f);
        AddSection(3.0f, 57.0f, 24.0f, 1.0f, false);
        AddSection(-3.0f, 90.0f, 24.0f);
        AddSection(0.0f, 124.0f, 18.0f);
    }

    // Runs the player for `frames` frames; returns the lanes the blade carved in.
    std::set<int> Run(AutoPlayer& player, int frames) {
        std::set<int> lanes;
        for (int64_t f = 1; f <= frames; ++f) {
            engine::Input::BeginFrame();
            player.Feed(f);
            m_World->Frame(kDt);
            shakes = std::max(shakes, camera->TimerVibrations);
            if (chisel->CurrentSpiral)
                lanes.insert(int(std::lround(chisel->ChiselTransform()->position().x)));
        }
        return lanes;
    }

    // Three parallel lanes of wood from z 3 to 63, and an obstacle template standing in the
    // centre lane at `z` (on the centre section's element, as on a real track).
    engine::GameObject& LayLanesWith(const std::string& obstacle, float z) {
        AddSection(-3.0f, 3.0f, 60.0f);
        SectionScript& centre = AddSection(0.0f, 3.0f, 60.0f);
        AddSection(3.0f, 3.0f, 60.0f);
        engine::GameObject* t = engine::Resources::LoadTemplate("templates/obstacles/" + obstacle);
        EXPECT_TRUE(t) << obstacle;
        engine::GameObject& o = engine::Instantiate(*t, centre.transform().parent(), false);
        o.transform().SetPosition(engine::Vector3(0.0f, 0.0f, z));
        return o;
    }
    // Runs the player until the blade reaches `z`; notes the blade's x and whether the blade
    // was down as it went past `atZ`.
    void RunPast(AutoPlayer& player, float z, float atZ) {
        for (int64_t f = 1; f <= 3000 && BladeZ() < z && states->CurrentState() == GameState::PLAY;
             ++f) {
            engine::Input::BeginFrame();
            player.Feed(f);
            m_World->Frame(kDt);
            const engine::Vector3 b = chisel->ChiselTransform()->position();
            if (std::fabs(b.z - atZ) < 0.5f) {
                xAt = b.x;
                downAt = downAt || chisel->ChiselIsDown;
            }
        }
    }

    float shakes = 0.0f;
    float xAt = 0.0f;
    bool downAt = false;
};

TEST_F(AutoPlayerTest, CarvesEveryLaneWithoutWrongDigging) {
    SpawnChisel();
    LayTrack();
    Play();
    AutoPlayer player;
    const std::set<int> lanes = Run(player, 60 * 14);
    ASSERT_GT(BladeZ(), 142.0f) << "the run reached the end of the track";
    EXPECT_EQ(lanes, (std::set<int>{-3, 0, 3}));
    EXPECT_EQ(shakes, 0.0f) << "a wrong cut shakes the camera";
    EXPECT_GE(CarvingStats::spiralsReleased, 4);
    EXPECT_EQ(CarvingStats::spiralsCreated, CarvingStats::spiralsReleased);
    // Most of the 114 units of wood were carved.
    EXPECT_GT(CarvingStats::carvedLength, 90.0f);
    EXPECT_FALSE(player.holding()) << "the finger is up past the last wood";
}

TEST_F(AutoPlayerTest, EarnsPerfectsByCarvingToTheEnds) {
    SetCohort("Perfect");
    GameScript& game = AddGameController();
    SpawnChisel();
    LayTrack();
    Play();
    AutoPlayer player;
    Run(player, 60 * 14);
    // Five sections end in a gap or at an end piece: five perfects in a row.
    EXPECT_GE(game.Credits(), 7 + 9 + 11);
}

TEST_F(AutoPlayerTest, LetsGoOutsidePlay) {
    SpawnChisel();
    LayTrack();
    Play();
    AutoPlayer player;
    Run(player, 20);
    ASSERT_TRUE(player.holding());
    states->ChangeState(GameState::LOSE);
    Run(player, 1);
    EXPECT_FALSE(player.holding());
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

} // namespace

namespace {

TEST_F(AutoPlayerTest, SteersAroundWhatNothingBreaks) {
    TearDown(); // each case below makes a world of its own
    for (const char* obstacle : {"Tree", "Iron"}) {
        SCOPED_TRACE(obstacle);
        SetUp();
        SpawnChisel();
        LayLanesWith(obstacle, 40.0f);
        Play();
        AutoPlayer player;
        RunPast(player, 50.0f, 40.0f);
        EXPECT_EQ(states->CurrentState(), GameState::PLAY) << "no crash";
        EXPECT_GT(std::fabs(xAt), 2.5f) << "in a side lane at the obstacle";
        EXPECT_GT(BladeZ(), 49.0f);
        TearDown();
    }
}

TEST_F(AutoPlayerTest, LetsABigSpiralGoAtAWall) {
    SpawnChisel();
    engine::GameObject& wall = LayLanesWith("Wall", 48.0f);
    Play();
    AutoPlayer player;
    RunPast(player, 56.0f, 48.0f);
    EXPECT_EQ(states->CurrentState(), GameState::PLAY) << "no crash";
    EXPECT_TRUE(wall.GetComponent<WallScript>()->IsBroke);
    EXPECT_LT(std::fabs(xAt), 0.5f) << "it kept its lane: the spiral opened the way";
}

TEST_F(AutoPlayerTest, LiftsTheBladeOverNails) {
    SpawnChisel();
    LayLanesWith("Nails", 30.0f);
    Play();
    AutoPlayer player;
    RunPast(player, 40.0f, 30.0f);
    EXPECT_EQ(states->CurrentState(), GameState::PLAY) << "no crash";
    EXPECT_FALSE(downAt);
    EXPECT_LT(std::fabs(xAt), 0.5f);
    EXPECT_GT(CarvingStats::carvedLength, 20.0f) << "it carved before and after them";
}

// The player remembers places on a track by their world z; the next level lays a new track from
// the origin, where what it remembered of the last one means nothing.
TEST_F(AutoPlayerTest, PlaysTheNextTrackAsAFreshOne) {
    SpawnChisel();
    engine::GameObject& wall = LayLanesWith("Wall", 48.0f);
    Play();
    AutoPlayer player;
    RunPast(player, 56.0f, 48.0f);
    ASSERT_TRUE(wall.GetComponent<WallScript>()->IsBroke) << "a spiral was let go at the wall";
    states->ChangeState(GameState::WIN);
    Run(player, 1);

    // The next level: the menu puts the blade back at the origin and lays a new track (here by
    // hand, the level manager has no track template).
    states->ChangeState(GameState::IDLE);
    ASSERT_FALSE(levels->CurrentPath);
    ASSERT_LT(BladeZ(), 1.0f);
    path = &engine::GameObject::Create("Path").AddComponent<PathScript>();
    levels->CurrentPath = path;
    AddSection(0.0f, 3.0f, 60.0f);
    Frames(1);
    CarvingStats::carvedLength = 0.0f;
    downAt = false;
    Play();
    RunPast(player, 40.0f, 20.0f);
    EXPECT_EQ(states->CurrentState(), GameState::PLAY);
    EXPECT_TRUE(downAt) << "the blade was up in the wood of the new track";
    EXPECT_GT(CarvingStats::carvedLength, 20.0f);
}

TEST_F(AutoPlayerTest, PressesStartWhenTheMenuWaits) {
    AddGameController();
    SpawnChisel();
    LayTrack();
    states->ChangeState(GameState::IDLE);
    AutoPlayer player;
    Run(player, int(0.5f / kDt));
    EXPECT_EQ(states->CurrentState(), GameState::IDLE) << "a moment in the menu first";
    Run(player, int(1.0f / kDt));
    EXPECT_EQ(states->CurrentState(), GameState::PLAY);
}

// Below skill 1 the player slips now and then (late, off its lane, early or late off the
// wood), drawing from a generator of its own: the game's random stream is left alone, and a
// clumsy player sometimes meets the wall with its spiral still in hand, where a good one never
// does. A seed slips the same way on every run of the same track, whatever else was created
// before it (objects' ids shift then; what the player sees of an obstacle follows its place).
TEST_F(AutoPlayerTest, ALessSkilledPlayerSlipsOnItsOwnStreamOnly) {
    TearDown(); // each run below makes a world of its own
    struct Outcome {
        bool crashed = false;
        std::vector<float> trace; // the pointer's x while held, -1 while up
    };
    auto play = [this](float skill, int32_t seed, int objectsBefore = 0) {
        SetUp();
        for (int i = 0; i < objectsBefore; ++i)
            engine::GameObject::Create("Before " + std::to_string(i));
        SpawnChisel();
        LayLanesWith("Wall", 48.0f);
        Play();
        AutoPlayer player;
        player.SetSkill(skill, seed);
        Outcome out;
        for (int64_t f = 1;
             f <= 3000 && BladeZ() < 56.0f && states->CurrentState() == GameState::PLAY; ++f) {
            engine::Input::BeginFrame();
            const engine::Random::State before = engine::Random::GetState();
            player.Feed(f);
            const engine::Random::State after = engine::Random::GetState();
            EXPECT_TRUE(before.s0 == after.s0 && before.s1 == after.s1 && before.s2 == after.s2 &&
                        before.s3 == after.s3)
                << "frame " << f << ": the player drew from the game's generator";
            out.trace.push_back(player.holding() ? player.pointer().x : -1.0f);
            m_World->Frame(kDt);
        }
        out.crashed = states->CurrentState() != GameState::PLAY;
        TearDown();
        return out;
    };
    int clumsyCrashes = 0;
    for (int32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const Outcome good = play(1.0f, seed);
        EXPECT_FALSE(good.crashed);
        EXPECT_EQ(good.trace, play(1.0f, seed + 100).trace) << "at skill 1 nothing slips";
        const Outcome clumsy = play(0.0f, seed);
        EXPECT_NE(clumsy.trace, good.trace);
        EXPECT_EQ(clumsy.trace, play(0.0f, seed, 7).trace)
            << "the same track met by the same player, other objects created first";
        clumsyCrashes += clumsy.crashed;
    }
    EXPECT_GT(clumsyCrashes, 0) << "a player of skill 0 never let a spiral go too late";
    EXPECT_LT(clumsyCrashes, 6) << "nor did it ever get past a wall";
}

} // namespace
