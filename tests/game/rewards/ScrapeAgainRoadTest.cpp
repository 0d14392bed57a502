// The scrape-again road with the built-in player: every ordinary finish box offers a video, the
// player takes it and the finish is replayed, as often as it comes, until a box ends the level;
// with no video the first box ends it. A replay carves towards its new gate, so a spiral dropped
// before that gate leaves the chisel going.
#include "RewardsFixture.h"

#include "engine/input/Input.h"
#include "game/chisel/AutoPlayer.h"
#include "game/chisel/SpiralScrit.h"
#include "game/flow/GameScript.h"

namespace {

using rewardstest::RewardsWorld;

class ScrapeAgainRoadTest : public RewardsWorld {
protected:
    void StartLevel(int32_t level) {
        OpenMain(level);
        Frames(1);
        if (State() == GameState::IDLE) m_Game->StartGame(); // from level 3 the menu waits
        ASSERT_EQ(State(), GameState::PLAY);
    }
    // Plays with the built-in player until `until` holds or `seconds` have passed; counts the
    // offers shown and the replays (an offer followed by PLAY).
    template <class F> bool PlayUntil(float seconds, F until) {
        GameState last = State();
        for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
            engine::Input::BeginFrame();
            m_Player.Feed(frame);
            m_World->Frame(kDt);
            const GameState now = State();
            if (now != last && now == GameState::SCRAPE_AGAIN) ++m_Offers;
            if (now != last && last == GameState::SCRAPE_AGAIN && now == GameState::PLAY)
                ++m_Replays;
            last = now;
            if (until()) return true;
        }
        return false;
    }
    AutoPlayer m_Player;
    int m_Offers = 0, m_Replays = 0;
};

TEST_F(ScrapeAgainRoadTest, AnyNumberOfReplaysEndsTheLevelAndNoVideoMeansNoOffer) {
    struct Case {
        int32_t level;
        AdsMode ads;
        int minReplays, maxReplays;
    };
    for (const Case& c : {Case{4, AdsMode::Complete, 2, 3}, Case{5, AdsMode::Complete, 1, 3},
                          Case{4, AdsMode::None, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.ads == AdsMode::None ? " no ads" : " ads"));
        SetCohort("ScrapeAgain");
        SetAds(c.ads);
        m_Offers = m_Replays = 0;
        StartLevel(c.level);
        EXPECT_TRUE(PlayUntil(600.0f, [&] { return State() == GameState::WIN; }))
            << "still " << int(State()) << " after " << m_Replays << " replays";
        EXPECT_GE(m_Replays, c.minReplays);
        EXPECT_LE(m_Replays, c.maxReplays);
        EXPECT_EQ(m_Offers, m_Replays); // every offer was taken, and each replayed the finish
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(ScrapeAgainRoadTest, ASpiralDroppedBeforeTheReplayedGateLeavesTheChiselGoing) {
    StartLevel(4);
    m_Game->FinishLineMode(); // as the chisel does crossing a gate
    m_Levels->ReplayFinishLine();
    ASSERT_EQ(State(), GameState::PLAY);
    // The player carves the wood the chisel was put back over.
    ASSERT_TRUE(PlayUntil(3.0f, [&] {
        return m_Chisel->CurrentSpiral && m_Chisel->CurrentSpiral->GetTotalLenght() > 3.0f;
    }));
    m_Chisel->BreakSpiral();
    EXPECT_FALSE(m_Chisel->StopMoving);
    const float z = m_Chisel->transform().position().z;
    Seconds(0.5f);
    EXPECT_GT(m_Chisel->transform().position().z, z);
}

} // namespace
