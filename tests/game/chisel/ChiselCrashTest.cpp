// The chisel meeting obstacles: a break, a crash that costs the level, a crash taken by a spare
// life, a crash while invincible; what the front trigger ignores (no track object, nothing
// breakable, outside play); the row of spare lives and which one takes over.
#include "game/obstacles/ObstacleWorld.h"

#include "game/chisel/ChiselColliderScript.h"
#include "game/obstacles/GlassScript.h"
#include "game/obstacles/Ramp.h"
#include "game/obstacles/TreeObstacleScript.h"
#include "game/obstacles/WallScript.h"
#include "game/shop/Skin.h"
#include "game/shop/SkinController.h"
#include "game/track/PathObjectScript.h"

#include <functional>

namespace {

using engine::Vector3;
using obstacletest::ObstacleWorld;

// Crashes the chisel into obstacles and checks who broke, what it cost and whether play goes on.
// Most tests hand a collider straight to the chisel's collision handler, so the outcome doesn't
// depend on driving there; the last one lets the physics make the contact. Results are read from
// the fixture's lists of losses and breaks, the obstacle counters, the camera's shake and the game
// state. Tests with spare lives make the lives manager before they spawn the chisel. What happens
// to the skin is checked some frames after the crash, because hiding, flying in and growing back
// take time.
class ChiselCrash : public ObstacleWorld {
protected:
    // A tree standing on a track element at z `elementZ` whose end marker is at `endPos`.
    TreeObstacleScript& TreeOnElement(float elementZ, float endPos) {
        engine::GameObject& element = engine::GameObject::Create("Element");
        element.transform().SetPosition(Vector3(0.0f, 0.0f, elementZ));
        // The markers are in place before PathElementScript is added, so the element is complete
        // once the component exists.
        engine::GameObject::Create("MarkerStart", &element.transform());
        engine::GameObject::Create("MarkerEnd", &element.transform())
            .transform()
            .SetLocalPosition(Vector3(0.0f, 0.0f, endPos));
        // The end is a distance from the element's own origin, the same one the end marker has. In
        // the world it lies at elementZ + endPos.
        element.AddComponent<PathElementScript>().EndPos = endPos;
        engine::GameObject& tree = engine::GameObject::Create("Tree", &element.transform());
        tree.AddComponent<engine::BoxCollider>();
        return tree.AddComponent<TreeObstacleScript>();
    }
    engine::Collider& ColliderOf(engine::Component& c) {
        // The component's object must already have a collider, as the result is dereferenced
        // unchecked.
        return *c.GetComponent<engine::Collider>();
    }
    // This is the scale of the container that holds the skin. The skin inside has a scale of its
    // own, and the chisel is whole only when both are one.
    Vector3 SkinScale() const { return chisel->SkinContainer->transform().localScale(); }
};

TEST_F(ChiselCrash, WithoutASpareLifeTheLevelIsLostAtTheObstaclesEnd) {
    SpawnChisel();
    Play();
    Frames(1);
    chisel->Speed = 14.0f;
    TreeObstacleScript& tree = TreeOnElement(40.0f, 25.0f);
    chisel->OnFrontCollision(ColliderOf(tree));
    ASSERT_EQ(loses.size(), 1u);
    // The loss is reported at the end of the track element, not at the tree: 40 + 25 = 65.
    EXPECT_FLOAT_EQ(loses[0], 65.0f);
    EXPECT_EQ(states->CurrentState(), GameState::LOSE);
    EXPECT_TRUE(chisel->StopMoving) << "the level manager stops the chisel";
    EXPECT_FLOAT_EQ(levels->LastObstaclePos(), 65.0f);
    EXPECT_EQ(ObstacleStats::chiselCrashes, 1);
    // The loss itself is reported within the call above; the hidden skin is looked for a frame
    // later.
    Frames(1);
    EXPECT_EQ(SkinScale(), Vector3::zero()) << "the chisel is hidden: it shattered";
    EXPECT_FALSE(
        chisel->Chisel->GetComponentInChildren<ChiselColliderScript>()->HisCollider->enabled());
}

// Invincible, so the level manager does not reset the chisel and the crash itself shows.
TEST_F(ChiselCrash, AfterARevivePlayGoesOnWithAWholeChisel) {
    SpawnChisel();
    Play();
    Frames(1);
    chisel->OnFrontCollision(ColliderOf(TreeOnElement(40.0f, 25.0f)));
    Frames(2);
    ASSERT_EQ(states->CurrentState(), GameState::LOSE);
    // The reference turns false once the shattered skin is destroyed, which a raw pointer could
    // not show.
    engine::Ref<Skin> shattered = SkinController::Instance->ActiveSkin();
    ASSERT_EQ(shattered->transform().localScale(), Vector3::zero());
    // The revive, as the game controller runs it after a watched video.
    chisel->ShowChisel(0.5f);
    GameScript::OnPlayerRevive.Invoke();
    EXPECT_EQ(states->CurrentState(), GameState::PLAY);
    // The obstacle's element ends at 65, and the chisel is put down one unit beyond it, so the
    // same obstacle isn't met again.
    EXPECT_FLOAT_EQ(chisel->transform().position().z, 66.0f) << "just past the obstacle";
    // Long enough for the half second of waiting asked of ShowChisel and for the chisel to grow
    // back to full size.
    Frames(120);
    Skin* skin = SkinController::Instance->ActiveSkin();
    ASSERT_NE(skin, nullptr);
    // The skin was replaced, not scaled up again: the old one is gone and another one is active.
    EXPECT_FALSE(shattered);
    EXPECT_EQ(skin->transform().localScale(), Vector3::one());
    EXPECT_NEAR(SkinScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(
        chisel->Chisel->GetComponentInChildren<ChiselColliderScript>()->HisCollider->enabled());
}

TEST_F(ChiselCrash, WhileInvincibleTheCrashLiftsSlowsAndShakesAndThenBreaks) {
    SpawnChisel();
    // The blade needs wood under it, so that the crash has a lowered blade to lift.
    AddSection(0.0f, 0.0f, 40.0f);
    Play();
    chisel->StartInvincibility(3.0f);
    chisel->Speed = 14.0f;
    Press();
    Frames(10);
    ASSERT_TRUE(chisel->ChiselIsDown);
    // Read right before the crash, because ten frames of carving may have changed the speed from
    // the 14 set above.
    const float speed = chisel->GetSpeed();
    GlassScript& glass = Make<GlassScript>("Glass", Vector3(0.0f, 1.0f, 5.0f));
    glass.m_Collider = &glass.gameObject().AddComponent<engine::BoxCollider>();
    chisel->OnFrontCollision(*glass.m_Collider);
    EXPECT_FALSE(chisel->ChiselIsDown);
    EXPECT_GT(chisel->TimerLockChiselUp, 0.4f) << "kept up for half a second";
    // The crash costs one unit of speed. No frame runs between the crash and these checks, so
    // speed and shake can be compared with exact values.
    EXPECT_FLOAT_EQ(chisel->Speed, speed - 1.0f);
    EXPECT_FLOAT_EQ(camera->TimerVibrations, 1.2f);
    EXPECT_FLOAT_EQ(camera->AmplitudeVibrations, 0.4f);
    EXPECT_EQ(VibrationsScript::LastPlayed, HapticTypes::Warning);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].breaker, chisel);
    EXPECT_EQ(breaks[0].broken, &glass);
    EXPECT_FALSE(glass.m_Collider->enabled());
    EXPECT_TRUE(loses.empty());
    // A crash taken while invincible isn't counted as a crash of the chisel.
    EXPECT_EQ(ObstacleStats::chiselCrashes, 0);
    Frames(2);
    EXPECT_EQ(SkinScale(), Vector3::one()) << "nothing shattered";
    EXPECT_EQ(states->CurrentState(), GameState::PLAY);
}

TEST_F(ChiselCrash, ASpareLifeTakesOverAndPlayGoesOn) {
    auto& lives = Make<ChiselLivesManager>("Lives");
    SpawnChisel();
    Play();
    lives.AddLife(0.0f);
    Frames(2);
    ASSERT_EQ(lives.LivesCount(), 1);
    // Taken from the list now, because the life leaves the list as soon as it is used.
    engine::GameObject* spare = lives.Lives[0].LifeObject.get();
    engine::Ref<engine::GameObject> old = chisel->SkinContainer;
    chisel->OnFrontCollision(ColliderOf(TreeOnElement(0.0f, 30.0f)));
    EXPECT_TRUE(loses.empty());
    EXPECT_EQ(lives.LivesCount(), 0);
    // The chisel and the skin controller each hold on to the current skin. All of these must point
    // at the spare after the change, or later hiding and showing would act on the shattered one.
    EXPECT_EQ(chisel->SkinContainer.get(), spare);
    EXPECT_EQ(SkinController::Instance->ActiveContainer(), &spare->transform());
    EXPECT_EQ(SkinController::Instance->ActiveSkin(), spare->GetComponentInChildren<Skin>(true));
    EXPECT_TRUE(chisel->InvincibilityON());
    // A used life gives two seconds of invincibility; the hundredth less allows for rounding.
    EXPECT_GE(chisel->InvincibilityStopTime, float(engine::Time::time) + 1.99f);
    EXPECT_EQ(ObstacleStats::livesUsed, 1);
    Frames(180);
    EXPECT_FALSE(old) << "the shattered chisel is gone";
    // The spare becomes a child of the blade and then flies in, so its local position shrinks
    // towards zero while the chisel drives on.
    EXPECT_EQ(spare->transform().parent(), &chisel->Chisel->transform());
    EXPECT_LT(spare->transform().localPosition().magnitude(), 0.05f) << "flown into the blade";
    EXPECT_NEAR(spare->transform().localScale().x, 1.0f, 0.02f);
    EXPECT_EQ(states->CurrentState(), GameState::PLAY);
}

TEST_F(ChiselCrash, TheMiddleLifeOfTheRowIsUsedFirst) {
    auto& lives = Make<ChiselLivesManager>("Lives");
    SpawnChisel();
    // With three lives the middle one is index 1. With two there is no middle and the second is
    // taken, index 1 again, so row[1] is right in both rounds.
    for (int n : {3, 2}) {
        // The list is emptied directly rather than through UseLife, which would change the
        // chisel's skin.
        while (lives.LivesCount() > 0)
            lives.Lives.pop_back();
        for (int i = 0; i < n; ++i)
            lives.AddLife(0.0f);
        Frames(2);
        ASSERT_EQ(lives.LivesCount(), n);
        // The row as it was before the use, to compare with afterwards.
        std::vector<engine::GameObject*> row;
        for (auto& life : lives.Lives)
            row.push_back(life.LifeObject.get());
        lives.UseLife();
        EXPECT_EQ(chisel->SkinContainer.get(), row[1]) << n << " lives";
        std::vector<engine::GameObject*> left;
        for (auto& life : lives.Lives)
            left.push_back(life.LifeObject.get());
        // Taking the used life out of the copy leaves the expected rest, so the comparison also
        // proves that the others kept their order.
        row.erase(row.begin() + 1);
        EXPECT_EQ(left, row) << n << " lives";
    }
}

TEST_F(ChiselCrash, SpareLivesFloatInARowCentredBehindTheBlade) {
    auto& lives = Make<ChiselLivesManager>("Lives");
    SpawnChisel();
    for (int i = 0; i < 3; ++i)
        lives.AddLife(0.0f);
    Frames(2);
    // Without the floating motion the lives come to rest at fixed places, which can be checked to
    // a hundredth.
    for (auto& life : lives.Lives)
        life.AmplitudeX = life.AmplitudeY = life.AmplitudeZ = 0.0f;
    const Vector3 first = lives.Lives[0].LifeTransform->position();
    // It has been sinking for two frames already, hence the tolerance of half a unit.
    EXPECT_NEAR(first.y, chisel->SkinContainer->transform().position().y + 10.0f, 0.5f)
        << "a new life starts high above";
    EXPECT_FLOAT_EQ(lives.Lives[0].LifeTransform->localScale().x, 0.5f);
    Frames(300);
    const Vector3 blade = chisel->ChiselTransform()->position();
    for (int i = 0; i < 3; ++i) {
        const Vector3 p = lives.Lives[size_t(i)].LifeTransform->position();
        // Three lives stand one unit apart around the blade: x offsets of -1, 0 and 1.
        EXPECT_NEAR(p.x, blade.x + float(i) - 1.0f, 0.01f) << i;
        EXPECT_NEAR(p.y, blade.y + 0.75f, 0.01f) << i;
        EXPECT_NEAR(p.z, blade.z - 5.0f, 0.01f) << i;
    }
}

TEST_F(ChiselCrash, TheFrontTriggerIgnoresWhatIsNotABreakableTrackObject) {
    SpawnChisel();
    Play();
    Frames(1);
    // Two ways of not counting: the rock has no track object at all, and the sign has one that
    // isn't a breakable obstacle.
    auto& plain = Make<engine::BoxCollider>("Rock");
    auto& notBreakable = Make<PathObjectScript>("Sign");
    chisel->OnFrontCollision(plain);
    chisel->OnFrontCollision(notBreakable.gameObject().AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(loses.empty());
    EXPECT_TRUE(breaks.empty());
    EXPECT_EQ(camera->TimerVibrations, 0.0f);
    EXPECT_EQ(ObstacleStats::chiselCrashes, 0);
}

// The blade drives into a tree standing in its path: only contacts during PLAY reach the
// chisel.
// Cohort "RemoveFrustrationFeatures": the growing spiral's own trigger breaks what the spiral's
// strength allows, or what gives way to the chisel, with the chisel as breaker, and lets the
// spiral go.
TEST_F(ChiselCrash, TheGrowingSpiralsTriggerBreaksWithTheChisel) {
    SetCohort("RemoveFrustrationFeatures");
    GameScript& game = AddGameController();
    game.SetCredits(0);
    SpawnChisel();
    // One obstacle to meet: make adds it to the given object and returns it as its base class,
    // breaks tells whether it gives way and the spiral is let go, and coins is what the break
    // pays.
    struct Case {
        const char* name;
        std::function<BreakableObstacle&(engine::GameObject&)> make;
        bool breaks;
        int32_t coins;
    };
    const Case cases[] = {
        {"glass",
         [](engine::GameObject& o) -> BreakableObstacle& { return o.AddComponent<GlassScript>(); },
         true, 0},
        {"wall",
         [](engine::GameObject& o) -> BreakableObstacle& { return o.AddComponent<WallScript>(); },
         false, 0},
        {"ramp (gives way to the chisel)",
         [](engine::GameObject& o) -> BreakableObstacle& { return o.AddComponent<Ramp>(); }, true,
         10},
    };
    for (const Case& k : cases) {
        // The same chisel drives through all cases, so fresh wood is laid one unit ahead of
        // wherever it has got to.
        AddSection(0.0f, chisel->transform().position().z + 1.0f, 40.0f);
        Play();
        Press();
        Frames(20);
        ASSERT_TRUE(chisel->CurrentSpiral) << k.name;
        // The table holds for a spiral of strength 1: enough for glass, too little for the wall. A
        // longer run-up could make a stronger spiral and change the outcome.
        ASSERT_EQ(chisel->CurrentSpiral->Strength, 1);
        // Releases and coins add up over the cases, so each case compares with the values from
        // just before its contact.
        const int64_t released = CarvingStats::spiralsReleased;
        const int32_t credits = game.Credits();
        breaks.clear();
        // The trigger touches the obstacle's holder; the obstacle is on a child.
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        BreakableObstacle& obstacle =
            k.make(engine::GameObject::Create("Obstacle", &holder.transform()));
        chisel->OnBreakableEnter(holder.AddComponent<engine::BoxCollider>());
        EXPECT_EQ(CarvingStats::spiralsReleased - released, k.breaks ? 1 : 0) << k.name;
        EXPECT_EQ(game.Credits() - credits, k.coins) << k.name;
        if (dynamic_cast<GlassScript*>(&obstacle)) {
            ASSERT_EQ(breaks.size(), 1u);
            EXPECT_EQ(breaks[0].breaker, chisel) << "broken by the chisel, not the spiral";
        }
        if (auto* wall = dynamic_cast<WallScript*>(&obstacle)) EXPECT_FALSE(wall->IsBroke);
        // The finger goes up so that the next case starts with a new press. After the wall the
        // spiral is still on the blade at this point.
        Release();
        Frames(2);
    }
}

TEST_F(ChiselCrash, FrontTriggerContactsCountOnlyDuringPlay) {
    struct Case {
        GameState state;
        bool crashes;
    };
    SpawnChisel();
    // FINISH first: a crash in PLAY would stop and hide the chisel.
    for (const Case k : {Case{GameState::FINISH, false}, Case{GameState::PLAY, true}}) {
        states->ChangeState(k.state);
        chisel->Speed = 12.0f;
        // Measured from the blade's present place, since the first round has already moved it on.
        const float treeZ = chisel->ChiselTransform()->position().z + 4.0f;
        // The tree is moved after it was made; its element stays at z 0.
        TreeOnElement(0.0f, 30.0f).transform().SetPosition(Vector3(0.0f, 1.0f, treeZ));
        // Losses collect over both rounds, so the difference is what counts.
        const size_t before = loses.size();
        Frames(60);
        EXPECT_EQ(loses.size() - before, k.crashes ? 1u : 0u) << int(k.state);
        // Proves that the blade really reached the tree, so that no loss means ignored and not
        // missed. In the other round the crash stops the chisel, and it can't get that far.
        if (!k.crashes)
            EXPECT_GT(chisel->ChiselTransform()->position().z, treeZ + 1.0f) << "drove through it";
    }
}

} // namespace
