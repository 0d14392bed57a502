// The chisel's control: which section the blade carves, the blade going down and up, wrong
// digging, lane changes, perfects, the steering limits and the speed rules.
#include "ChiselTestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/chisel/ChiselColliderScript.h"
#include "game/chisel/SpiralScrit.h"
#include "game/environment/SoundManager.h"

#include <cmath>
#include <limits>

using chiseltest::ChiselWorld;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drives the chisel over hand-laid sections with a scripted pointer and checks what it carves, how
// fast it goes and what it earns. A test sets its cohort, spawns the chisel, lays wood and starts
// play. From then on Press, Slide and Release steer while Frames or RunUntilBladeZ let time pass.
// The outcome is read from the chisel's own state and from the carving counters, where a spiral
// created but not released is one that was discarded or is still growing. Where the wood begins
// relative to the press matters throughout, because a held blade keeps sinking until it meets
// wood.
class ChiselScriptTest : public ChiselWorld {};

TEST_F(ChiselScriptTest, SectionPickingPrefersTheNearestEdgeAndTheFirstOnATie) {
    ChiselScript& c = SpawnChisel();
    SectionScript& a = AddSection(0.0f, 0.0f, 12.0f);
    SectionScript& twin = AddSection(0.0f, 0.0f, 12.0f); // same place as a, later in the track
    SectionScript& right = AddSection(3.0f, 0.0f, 12.0f);
    (void)twin;

    struct Case {
        float bladeZ, target;
        SectionScript* expected;
        const char* why;
    };
    // The rows follow from sections whose edges lie half a unit from their centre. For target 1.5
    // both a's edge at 0.5 and the right lane's at 2.5 are one unit away, so track order decides;
    // at 1.6 the distances are 1.1 and 0.9 and the right lane wins.
    const Case cases[] = {
        {5.0f, 0.0f, &a, "inside a; its twin ties and comes later"},
        {5.0f, 1.5f, &a, "one unit from both edges: the first in track order"},
        {5.0f, 1.6f, &right, "nearer the right lane's edge"},
        {5.0f, 4.5f, &right, "exactly one unit beside an edge still counts"},
        {5.0f, 4.6f, nullptr, "more than one unit beside every edge"},
        {-2.0f, 0.0f, &a, "two units before the near end"},
        {-2.1f, 0.0f, nullptr, "further before the near end"},
        {12.0f, 0.0f, &a, "at the far end"},
        {12.1f, 0.0f, nullptr, "past the far end"},
    };
    for (const Case& k : cases) {
        // The chisel is placed directly and no frame runs, so the answer depends on the blade's z
        // and the target alone.
        c.transform().SetPosition(Vector3(0.0f, 0.0f, k.bladeZ));
        EXPECT_EQ(c.GetSectionToDig(k.target), k.expected) << k.why;
    }
}

TEST_F(ChiselScriptTest, EnteringASectionTooDeepIsWrongDigging) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 25.0f, 24.0f);
    Play();
    c.Speed = 14.0f;
    // Held over the gap, the blade keeps sinking; it reaches the wood deeper than 0.2.
    Press();
    // The wood starts at 25, so the run stops just after the blade has met it.
    RunUntilBladeZ(25.5f);
    EXPECT_FALSE(c.ChiselIsDown);
    EXPECT_EQ(CarvingStats::spiralsCreated, 1);
    // Lowering the blade made a spiral, but it has no length yet. It is discarded instead of
    // dropped, so the release counter stays at zero.
    EXPECT_EQ(CarvingStats::spiralsReleased, 0) << "the spiral had no wood yet";
    EXPECT_FALSE(c.CurrentSpiral);
    EXPECT_FLOAT_EQ(c.Speed, 13.0f);
    // A range rather than one value, as the shake has been running down since the moment of the
    // cut.
    EXPECT_GT(camera->TimerVibrations, 1.0f);
    EXPECT_LE(camera->TimerVibrations, 1.1f);

    // Still held: the blade stays up for half a second, then bites again, shallow this time.
    Frames(24);
    // The two checks enclose the lock: 24 frames are still within the half second, 36 are beyond
    // it.
    EXPECT_FALSE(c.ChiselIsDown);
    Frames(12);
    EXPECT_TRUE(c.ChiselIsDown);
    Frames(30);
    ASSERT_TRUE(c.CurrentSpiral);
    EXPECT_EQ(CarvingStats::spiralsCreated, 2);
    EXPECT_GT(c.CurrentSpiral->GetTotalLenght(), 1.0f);
}

TEST_F(ChiselScriptTest, BitingAtTheNearEndCarvesAndSpeedsUp) {
    ChiselScript& c = SpawnChisel();
    SectionScript& s = AddSection(0.0f, 4.0f, 24.0f);
    Play();
    // Pressing one unit before the wood leaves the blade little time to sink, so it enters shallow
    // enough to carve.
    RunUntilBladeZ(3.0f);
    Press();
    RunUntilBladeZ(14.0f);
    ASSERT_TRUE(c.CurrentSpiral);
    EXPECT_TRUE(c.ChiselIsDown);
    EXPECT_EQ(c.CurrentSpiral->Section.get(), &s);
    EXPECT_GT(c.Speed, c.SpeedMin);
    // The shaving is as long as the wood carved.
    EXPECT_NEAR(c.CurrentSpiral->GetTotalLenght(), CarvingStats::carvedLength, 0.5f);
    // Wood from 4 to the blade near 14 makes about 10 units; the tolerance covers the start of the
    // bite.
    EXPECT_NEAR(CarvingStats::carvedLength, BladeZ() - 4.0f, 1.0f);
}

TEST_F(ChiselScriptTest, APressReleasedBeforeTheBladeReachesTheWoodCarvesNothing) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 0.0f, 24.0f);
    Play();
    Press();
    Release();
    Frames(10);
    // The finger is up again before any frame is asked for, so not even an empty spiral may be
    // made.
    EXPECT_EQ(CarvingStats::spiralsCreated, 0);
    EXPECT_FALSE(c.CurrentSpiral);
    EXPECT_FALSE(c.ChiselIsDown);
}

TEST_F(ChiselScriptTest, ChangingLaneWhileCarvingLiftsTheBladeBriefly) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 0.0f, 60.0f);
    SectionScript& right = AddSection(3.0f, 0.0f, 60.0f);
    Play();
    Press();
    RunUntilBladeZ(12.0f);
    ASSERT_TRUE(c.CurrentSpiral);
    // Kept because the chisel forgets its spiral on the lane change, and the test still has to
    // look at it.
    const engine::Ref<SpiralScrit> first = c.CurrentSpiral;

    // A slide goes on through the frames that follow until it is set to zero.
    Slide(Vector2(40.0f, 0.0f));
    // Stops on the very frame in which the section changes, as the blade is up for a mere tenth of
    // a second. The limit of 60 frames keeps a failed change from looping forever.
    for (int i = 0; i < 60 && c.CurrentSection.get() != &right; ++i)
        Frames(1);
    Slide(Vector2());
    ASSERT_EQ(c.CurrentSection.get(), &right);
    EXPECT_FALSE(c.ChiselIsDown) << "a lane change lifts the blade";
    EXPECT_FALSE(c.CurrentSpiral);
    // It has lost its parent but can still be read, so it lives on in the world.
    EXPECT_FALSE(first->transform().parent()) << "the spiral was dropped, not destroyed";
    EXPECT_EQ(CarvingStats::spiralsReleased, 1);

    Frames(7); // 0.1 s of lock, still held
    EXPECT_TRUE(c.ChiselIsDown);
    Frames(30);
    ASSERT_TRUE(c.CurrentSpiral);
    EXPECT_EQ(c.CurrentSpiral->Section.get(), &right);
    EXPECT_NEAR(c.ChiselTransform()->position().x, 3.0f, 0.05f);
}

TEST_F(ChiselScriptTest, ConsecutiveSectionsOfOneLaneKeepTheBladeDown) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 0.0f, 12.0f);
    SectionScript& next = AddSection(0.0f, 12.0f, 12.0f);
    Play();
    Press();
    RunUntilBladeZ(6.0f);
    ASSERT_TRUE(c.CurrentSpiral);
    // Remembered to tell one spiral that goes on growing from a new one started at the border at z
    // 12.
    const engine::Ref<SpiralScrit> spiral = c.CurrentSpiral;
    RunUntilBladeZ(20.0f);
    EXPECT_EQ(c.CurrentSection.get(), &next);
    EXPECT_TRUE(c.ChiselIsDown);
    EXPECT_EQ(c.CurrentSpiral, spiral) << "the same shaving goes on growing";
    EXPECT_EQ(CarvingStats::spiralsReleased, 0);
}

TEST_F(ChiselScriptTest, SteeringInAGapEntersASectionOnlyNearItsStart) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 40.0f, 12.0f);                      // far ahead in the middle lane
    SectionScript& side = AddSection(3.0f, 0.0f, 40.0f); // alongside, to the right
    Play();
    // At z 4 the middle lane's wood is still 36 units away, far more than the two units at which a
    // section starts to count.
    RunUntilBladeZ(4.0f);
    // Down over nothing (the middle lane is empty here), then slid into the side lane.
    Press();
    Slide(Vector2(40.0f, 0.0f));
    for (int i = 0; i < 60 && c.CurrentSection.get() != &side; ++i)
        Frames(1);
    Slide(Vector2());
    ASSERT_EQ(c.CurrentSection.get(), &side);
    EXPECT_FALSE(c.ChiselIsDown) << "entered 4 units past the start: lifted";
    // Longer than the lock, so the blade has had time to come down again.
    Frames(40);
    EXPECT_TRUE(c.ChiselIsDown) << "the finger still holds: down again after the lock";
}

TEST_F(ChiselScriptTest, TheSteeringTargetStaysWithinTheTrack) {
    ChiselScript& c = SpawnChisel();
    // The outer lanes set the limits of steering. Their wood starts at 50, far enough ahead that
    // the blade steers freely through the gap.
    AddSection(-3.0f, 50.0f, 12.0f);
    AddSection(3.0f, 50.0f, 12.0f);
    Play();
    Press();
    Slide(Vector2(60.0f, 0.0f));
    Frames(30);
    EXPECT_FLOAT_EQ(c.TargetPositionX, 3.0f);
    Slide(Vector2(-60.0f, 0.0f));
    // Twice the frames of the first slide, since the target has to cross six units, from 3 to -3,
    // rather than three.
    Frames(60);
    EXPECT_FLOAT_EQ(c.TargetPositionX, -3.0f);
}

TEST_F(ChiselScriptTest, APressAtInfinityLeavesTheChiselAbleToCarve) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 8.0f, 40.0f);
    Play();
    // An infinite pointer makes the distance slid infinite or undefined. Such a value would stay
    // in the steering target and no section would be found from then on.
    m_Pointer = Vector2(std::numeric_limits<float>::infinity(), 300.0f);
    Press();
    Frames(3);
    Release();
    EXPECT_TRUE(std::isfinite(c.TargetPositionX));
    // The pointer comes back while the finger is up, so the jump isn't taken for a slide.
    m_Pointer = Vector2(270.0f, 300.0f);
    RunUntilBladeZ(7.0f);
    Press();
    RunUntilBladeZ(18.0f);
    EXPECT_TRUE(c.ChiselIsDown);
    EXPECT_TRUE(c.CurrentSpiral);
    EXPECT_GT(CarvingStats::carvedLength, 5.0f);
}

TEST_F(ChiselScriptTest, OutsidePlayHoldingDoesNothing) {
    ChiselScript& c = SpawnChisel();
    AddSection(0.0f, 0.0f, 12.0f);
    states->ChangeState(GameState::SHOP);
    Press();
    Frames(30);
    EXPECT_FALSE(c.ChiselIsDown);
    // Outside play the chisel doesn't drive either, so it is exactly where it was spawned.
    EXPECT_EQ(c.transform().position().z, 0.0f);
    EXPECT_EQ(CarvingStats::spiralsCreated, 0);
}

TEST_F(ChiselScriptTest, SpeedRulesAndCohortsAtCreation) {
    {
        // The inner block ends the reference together with the chisel it names, before others are
        // spawned below.
        ChiselScript& c = SpawnChisel();
        EXPECT_FLOAT_EQ(c.GetSpeed(), c.SpeedMin);
        // Requests far beyond both limits show the clamping: the speed ends at SpeedMax going up
        // and at SpeedMin going down.
        c.SetSpeed(1000.0f);
        EXPECT_FLOAT_EQ(c.GetSpeed(), c.SpeedMax);
        c.DecreaseSpeed(1000.0f);
        EXPECT_FLOAT_EQ(c.GetSpeed(), c.SpeedMin);
        c.FeverON = true;
        c.FeverSpeed = c.SpeedMax + 10.0f;
        EXPECT_FLOAT_EQ(c.GetSpeed(), c.SpeedMax + 10.0f) << "fever speed is not clamped";
        EXPECT_FALSE(c.InvincibilityON());
        engine::DestroyImmediate(c.gameObject());
    }
    // The chisel takes its cohort's settings when it is created, so the cohort is set first and a
    // new chisel is spawned for it.
    SetCohort("HigherMaxSpeed");
    EXPECT_FLOAT_EQ(SpawnChisel().SpeedMax, 23.0f);
    engine::DestroyImmediate(chisel->gameObject());
    SetCohort("NoDeathCondition");
    ChiselScript& immortal = SpawnChisel();
    // Many frames pass first, so that a short invincibility with a time limit would have ended.
    Frames(600);
    EXPECT_TRUE(immortal.InvincibilityON());
}

// A perfect is a section carved to its very end, or released within its last 2 units when it
// has an end piece. In cohort "Perfect" it pays 2 n + 5 coins for the n-th in a row.
struct PerfectCase {
    const char* cohort;
    float releaseBeforeEnd; // < 0: carve through the end
    bool haveEnd;
    // The total after one perfect at most: 2 * 1 + 5 = 7, or nothing.
    int32_t coins;
};

class PerfectTest : public ChiselWorld, public ::testing::WithParamInterface<PerfectCase> {};

TEST_P(PerfectTest, AtTheEndOfASection) {
    const PerfectCase& k = GetParam();
    SetCohort(k.cohort);
    GameScript& game = AddGameController();
    ChiselScript& c = SpawnChisel();
    // The wood runs from 2 to 14, so the last two units begin at 12.
    AddSection(0.0f, 2.0f, 12.0f, 1.0f, k.haveEnd);
    Play();
    Press();
    if (k.releaseBeforeEnd < 0.0f) {
        RunUntilBladeZ(14.5f);
        EXPECT_FALSE(c.CurrentSpiral) << "carved off the end: the spiral drops";
        EXPECT_EQ(CarvingStats::spiralsReleased, 1);
    } else {
        // Released 1 before the end the blade is at 13, within the last two units; released 3
        // before, it is at 11 and too early.
        RunUntilBladeZ(14.0f - k.releaseBeforeEnd);
    }
    Release();
    Frames(5);
    EXPECT_EQ(game.Credits(), k.coins);
}

// The last two rows separate the two ways to a perfect: without an end piece an early release at
// 13 pays nothing, while carving right through the end still pays.
INSTANTIATE_TEST_SUITE_P(ChiselScript, PerfectTest,
                         ::testing::Values(PerfectCase{"Perfect", -1.0f, true, 7},
                                           PerfectCase{"", -1.0f, true, 0},
                                           PerfectCase{"Perfect", 1.0f, true, 7},
                                           PerfectCase{"Perfect", 3.0f, true, 0},
                                           PerfectCase{"Perfect", 1.0f, false, 0},
                                           PerfectCase{"Perfect", -1.0f, false, 7}));

// Each perfect of a run sounds a little higher; the fifth, the last, is the jackpot.
TEST_F(ChiselScriptTest, TheFifthPerfectInARowIsTheLast) {
    SetCohort("Perfect");
    GameScript& game = AddGameController();
    auto& sounds = engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
    sounds.LootBoxClip = engine::Resources::Load<engine::AudioClip>("sounds/lootbox");
    sounds.LootBoxJackpotClip =
        engine::Resources::Load<engine::AudioClip>("sounds/lootbox_jackpot");
    // The newest player of a clip, if any.
    auto newest = [](const std::shared_ptr<engine::AudioClip>& clip) {
        engine::AudioSource* found = nullptr;
        for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
            if (s->clip == clip && (!found || s->GetInstanceID() > found->GetInstanceID()))
                found = s;
        return found;
    };
    SpawnChisel();
    // Six pieces of 6 units with gaps of 6 between them, starting at 2, 14, 26 and so on. The gaps
    // give room to lift and press again.
    for (int k = 0; k < 6; ++k)
        AddSection(0.0f, 2.0f + 12.0f * float(k), 6.0f);
    Play();
    // Running totals of 7, 9, 11, 13 and 15 coins. The sixth perfect adds 7 again, 55 + 7 = 62,
    // because the count starts over after the fifth.
    const int32_t expected[] = {7, 16, 27, 40, 55, 62};
    for (int k = 0; k < 6; ++k) {
        const float start = 2.0f + 12.0f * float(k);
        // Press one unit before the wood and let go half a unit past its end; for the second piece
        // that is from 13 to 20.5.
        RunUntilBladeZ(start - 1.0f);
        Press();
        RunUntilBladeZ(start + 6.5f);
        Release();
        EXPECT_EQ(game.Credits(), expected[k]) << "perfect " << k + 1;
        // The pitch rises by 0.1 with each perfect in the row and is back at 1.2 for the sixth.
        // The fifth entry isn't read, as the jackpot has a clip of its own.
        const float pitches[] = {1.2f, 1.3f, 1.4f, 1.5f, 0.0f, 1.2f};
        if (k == 4) {
            EXPECT_NE(newest(sounds.LootBoxJackpotClip), nullptr) << "the jackpot";
        } else {
            engine::AudioSource* played = newest(sounds.LootBoxClip);
            ASSERT_NE(played, nullptr) << "perfect " << k + 1;
            EXPECT_FLOAT_EQ(played->pitch, pitches[k]) << "perfect " << k + 1;
            // Checked before the fifth perfect alone, since the jackpot's source may still exist
            // when the sixth is reached.
            if (k < 4) EXPECT_EQ(newest(sounds.LootBoxJackpotClip), nullptr);
        }
    }
}

} // namespace

namespace {

// Checks the blade's physical side: its front trigger, and the skin and collider that are hidden
// and shown together. One test listens to the trigger itself rather than to what the chisel makes
// of a contact.
class ChiselBodyTest : public ChiselWorld {};

TEST_F(ChiselBodyTest, TheFrontTriggerReportsObstaclesOnlyDuringPlay) {
    ChiselScript& c = SpawnChisel();
    auto* front = c.GetComponentInChildren<ChiselColliderScript>();
    ASSERT_NE(front, nullptr);
    int hits = 0;
    // Counts contacts as the trigger reports them, before the chisel decides whether they matter.
    front->OnFrontCollision.Add(this, [&](engine::Collider&) { ++hits; });
    // Two walls across the lane, one met while playing and one at the finish.
    for (float z : {10.0f, 30.0f}) {
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        wall.transform().SetPosition(Vector3(0.0f, 1.0f, z));
        // The walls are bare colliders without an obstacle script, so the chisel reports them but
        // doesn't crash, and can drive on to the second one.
        wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(3.0f, 2.0f, 0.3f));
    }
    Play();
    // Stops halfway between the walls at 10 and 30, so the state changes while nothing is being
    // touched.
    RunUntilBladeZ(20.0f);
    EXPECT_EQ(hits, 1);
    states->ChangeState(GameState::FINISH);
    RunUntilBladeZ(40.0f);
    EXPECT_EQ(hits, 1) << "the finish ignores what the blade meets";
}

TEST_F(ChiselBodyTest, HiddenThenShownAgain) {
    ChiselScript& c = SpawnChisel();
    auto* front = c.GetComponentInChildren<ChiselColliderScript>();
    ASSERT_TRUE(front && front->HisCollider);
    c.HideChisel();
    // Hiding works at once, without a frame. The collider goes off with the skin, so an unseen
    // chisel can't hit anything.
    EXPECT_EQ(c.SkinContainer->transform().localScale(), Vector3::zero());
    EXPECT_FALSE(front->HisCollider->enabled());
    c.ShowChisel(0.5f);
    // Twenty frames are within the half second of waiting, forty are past it.
    Frames(20);
    EXPECT_EQ(c.SkinContainer->transform().localScale(), Vector3::zero()) << "still waiting";
    EXPECT_FALSE(front->HisCollider->enabled());
    Frames(20);
    // The collider is back as soon as the wait is over, while the skin still needs time to grow to
    // full size.
    EXPECT_TRUE(front->HisCollider->enabled());
    Frames(120);
    EXPECT_LT((c.SkinContainer->transform().localScale() - Vector3::one()).magnitude(), 0.02f);
}

} // namespace
