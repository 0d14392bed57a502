// The multiplicator over the chisel: the values it stores and shows, the event its raise sends,
// and the carving that raises it every IncreaseLenghtMultiplicator units and resets it on
// release.
#include "RewardsFixture.h"

#include "engine/render/TextMesh.h"
#include "game/chisel/AutoPlayer.h"
#include "game/rewards/MultiplicatorScript.h"
#include "game/rewards/RewardsStats.h"

namespace {

using rewardstest::RewardsWorld;

class MultiplicatorTest : public RewardsWorld {
protected:
    MultiplicatorScript& Multiplicator() {
        MultiplicatorScript* m = MultiplicatorScript::Instance.get();
        EXPECT_NE(m, nullptr);
        return *m;
    }
};

TEST_F(MultiplicatorTest, ValuesBelowTwoStoreOneAndHideTheLabelKeepingItsText) {
    OpenMain(1);
    MultiplicatorScript& m = Multiplicator();
    engine::TextMesh& label = *m.MultiplicatorText;
    EXPECT_EQ(label.transform().localScale(), engine::Vector3::zero()); // hidden at creation
    m.SetMultiplicator(5);
    EXPECT_EQ(label.text, "X5");
    Seconds(0.5f);
    EXPECT_NEAR(label.transform().localScale().x, 1.0f, 0.01f);
    struct Case {
        int32_t value;
        int32_t stored;
    };
    for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{-3, 1}}) {
        m.SetMultiplicator(c.value);
        EXPECT_EQ(m.GetMultiplicator(), c.stored) << c.value;
        EXPECT_EQ(label.text, "X5") << c.value;
        Seconds(0.5f);
        EXPECT_NEAR(label.transform().localScale().x, 0.0f, 0.01f) << c.value;
    }
}

TEST_F(MultiplicatorTest, EachRaiseSendsTheNewValuePlusOne) {
    OpenMain(1);
    MultiplicatorScript& m = Multiplicator();
    std::vector<int32_t> sent;
    MultiplicatorScript::MultiplicatorValueChange.Add(this, [&](int32_t v) { sent.push_back(v); });
    m.AddToMultiplicator(1);
    m.AddToMultiplicator(1);
    m.AddToMultiplicator(7); // the argument is not used
    EXPECT_EQ(m.GetMultiplicator(), 4);
    EXPECT_EQ(sent, (std::vector<int32_t>{3, 4, 5}));
    m.ResetMultiplicator();
    EXPECT_EQ(m.GetMultiplicator(), 1);
    MultiplicatorScript::MultiplicatorValueChange.Remove(this);
}

TEST_F(MultiplicatorTest, CarvingRaisesItByLengthAndTheReleaseResetsIt) {
    OpenMain(1);
    RewardsStats::Reset();
    AutoPlayer player;
    MultiplicatorScript& m = Multiplicator();
    int32_t highest = 1;
    bool resetAfterRelease = false;
    int64_t released = -1;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine::Input::BeginFrame();
        player.Feed(frame);
        m_World->Frame(kDt);
        if (m_Chisel->CurrentSpiral) {
            // One step per IncreaseLenghtMultiplicator units carved in this spiral, from 1.
            const int32_t v = m.GetMultiplicator();
            EXPECT_GE(v, highest);
            highest = std::max(highest, v);
        } else if (highest > 3) {
            resetAfterRelease = m.GetMultiplicator() == 1;
            released = frame;
            break;
        }
    }
    ASSERT_GE(released, 0) << "no long spiral was released";
    EXPECT_TRUE(resetAfterRelease);
    // The last raise may come in the very frame of the release.
    EXPECT_GE(RewardsStats::maxMultiplicator, highest);
    EXPECT_LE(RewardsStats::maxMultiplicator, highest + 1);
}

} // namespace
