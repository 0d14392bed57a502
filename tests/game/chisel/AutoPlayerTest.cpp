// The built-in player carves a track of several lanes and gaps through the pointer alone, as a
// person would: no wrong digging, every lane reached, spirals dropped in the gaps.
#include "ChiselTestWorld.h"

#include "game/chisel/AutoPlayer.h"
#include "game/chisel/SpiralScrit.h"

#include <algorithm>
#include <set>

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

    float shakes = 0.0f;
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
