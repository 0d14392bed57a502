// The bonus plate: only in cohort "BonusPlate" and one per random interval; its three segments
// laid out along it; which segment the blade is on, strict at every boundary; a perfect over
// the centre starts the fever charge, an end segment is a wrong cut, beside the plate nothing.
#include "RewardsFixture.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/rewards/BonusPlateScript.h"

namespace {

using rewardstest::RewardsWorld;

class BonusPlateTest : public RewardsWorld {
protected:
    void SetUp() override {
        RewardsWorld::SetUp();
        BonusPlateScript::LastCallTime = 0.0f;
        BonusPlateScript::TimeBetweenCalls = 0.0f;
    }
    // A plate of the game's template, L 6 and centre share 0.34, far along the track.
    BonusPlateScript* MakePlate(float z = 100.0f) {
        engine::GameObject& go = Spawn("templates/rewards/BonusPlate");
        go.transform().SetPosition(engine::Vector3(0, 0, z));
        return go.GetComponent<BonusPlateScript>();
    }
    void PutBlade(float x, float y, float z) {
        m_Chisel->transform().SetPosition(engine::Vector3(0, 0, 0));
        m_Chisel->Chisel->transform().SetPosition(engine::Vector3(x, y, z));
    }
};

TEST_F(BonusPlateTest, OnlyCohortBonusPlateKeepsPlatesAndOnlyOnePerInterval) {
    for (const char* cohort : {"", "BonusPlate"}) {
        SCOPED_TRACE(cohort);
        SetCohort(cohort);
        OpenMain(1);
        engine::Time::time = 100.0;
        engine::Ref<BonusPlateScript> first = MakePlate();
        engine::Ref<BonusPlateScript> second = MakePlate(120.0f); // within the interval
        Frames(1);
        EXPECT_EQ(bool(first), std::string(cohort) == "BonusPlate");
        EXPECT_FALSE(second);
        BonusPlateScript::LastCallTime = 0.0f;
        BonusPlateScript::TimeBetweenCalls = 0.0f;
        m_World = std::make_unique<engine::World>();
    }
}

TEST_F(BonusPlateTest, SegmentsLieEntryCentreExitAlongThePlate) {
    SetCohort("BonusPlate");
    OpenMain(1);
    engine::Time::time = 100.0;
    BonusPlateScript& plate = *MakePlate();
    plate.SetParts();
    const float L = plate.Lenght, c = plate.CenterOcupation, entry = (L - L * c) / 2.0f;
    EXPECT_FLOAT_EQ(plate.StartMR->transform().localScale().z, entry);
    EXPECT_FLOAT_EQ(plate.StartMR->transform().localPosition().z, (entry - L) / 2.0f);
    EXPECT_FLOAT_EQ(plate.EndMR->transform().localPosition().z, -(entry - L) / 2.0f);
    EXPECT_FLOAT_EQ(plate.CenterMR->transform().localScale().z, L * c);
    EXPECT_FLOAT_EQ(plate.CenterMR->transform().localPosition().y, plate.Thickness / 2.0f);
}

TEST_F(BonusPlateTest, TheBladeIsOnOneSegmentAtATimeAndOnNoneAtABoundary) {
    SetCohort("BonusPlate");
    OpenMain(1);
    // At the origin the plate's space is the world's: the boundaries are exact.
    BonusPlateScript& plate = *MakePlate(0.0f);
    const float half = plate.Lenght / 2.0f, centre = plate.Lenght * plate.CenterOcupation / 2.0f;
    struct Case {
        float z; // along the plate from its middle
        bool on, start, center, end;
    };
    for (const Case& c :
         {Case{-half - 0.1f, false, false, false, false}, Case{-half, false, false, false, false},
          Case{-half + 0.1f, true, true, false, false}, Case{-centre, true, false, false, false},
          Case{0.0f, true, false, true, false}, Case{centre, true, false, false, false},
          Case{centre + 0.1f, true, false, false, true}, Case{half, false, false, false, false}}) {
        SCOPED_TRACE(c.z);
        PutBlade(0.0f, -0.2f, c.z);
        EXPECT_EQ(plate.IsChiselOnPlate(), c.on);
        EXPECT_EQ(plate.IsChiselOnStart(), c.start);
        EXPECT_EQ(plate.IsChiselOnCenter(), c.center);
        EXPECT_EQ(plate.IsChiselOnEnd(), c.end);
    }
}

TEST_F(BonusPlateTest, ACentreCutChargesTheFeverAnEndCutGoesWrongBesideItNothing) {
    struct Case {
        float x, z;
        bool charged, wrong, resolved;
    };
    for (const Case& c : {Case{0.0f, 0.0f, true, false, true}, Case{0.0f, 2.5f, false, true, true},
                          Case{0.8f, 0.0f, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        SetCohort("BonusPlate");
        OpenMain(1);
        Frames(1);
        // Out of play the chisel keeps its blade where the test puts it.
        SetState(GameState::SHOP);
        engine::Time::time = 100.0; // past the first interval: this plate stays
        engine::Ref<BonusPlateScript> plate = MakePlate(100.0f);
        Frames(1);
        const float speed = m_Chisel->GetSpeed();
        m_Chisel->Speed = m_Chisel->SpeedMax;
        PutBlade(c.x, -0.2f, 100.0f + c.z);
        Frames(1);
        EXPECT_EQ(bool(m_Chisel->FeverEffect), c.charged);
        // A wrong cut slows the chisel down by one.
        EXPECT_EQ(m_Chisel->Speed < m_Chisel->SpeedMax, c.wrong) << speed;
        Seconds(2.1f);
        EXPECT_EQ(bool(plate), !c.resolved);
        BonusPlateScript::LastCallTime = 0.0f;
        BonusPlateScript::TimeBetweenCalls = 0.0f;
        m_World = std::make_unique<engine::World>();
    }
}

} // namespace
