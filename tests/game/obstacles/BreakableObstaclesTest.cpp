// The breakable obstacles themselves: the saw's swing and its break into pieces that keep the
// swing, cohort "NoSaw"; a wall bringing down its friends once, with pooled bricks; glass and
// ice; the ramp's and piñata's coins paid once; spirals breaking what their strength allows.
#include "ObstacleWorld.h"

#include "engine/core/Time.h"
#include "game/flow/ScoreManager.h"
#include "game/obstacles/Brick.h"
#include "game/obstacles/GlassScript.h"
#include "game/obstacles/GlassVisual.h"
#include "game/obstacles/Pinata.h"
#include "game/obstacles/Ramp.h"
#include "game/obstacles/SawScript.h"
#include "game/obstacles/WallScript.h"

#include <cmath>

namespace {

using engine::Vector3;
using obstacletest::ObstacleWorld;

// Builds obstacles from small JSON layouts, breaks them mostly by calling Break directly, and
// checks what is left behind: loose pieces, pooled bricks, coins, score and statistics. The
// helpers make a saw, its broken form and a wall, while the fixture's list of breaks shows which
// obstacles reported themselves and how often. Many checks read velocities or counts before
// another frame runs, so they see the immediate result of Break; others let frames pass because
// destruction and the return of bricks take time.
class BreakableObstacles : public ObstacleWorld {
protected:
    // A broken saw of `pieces` loose bodies.
    engine::GameObject& BrokenSaw(int pieces) {
        std::string children;
        // Pieces lie 0.3 apart along x, so three of them sit at 0, 0.3 and 0.6. The comma goes
        // before every entry but the first, which keeps the array valid for any count, zero
        // included.
        for (int i = 0; i < pieces; ++i)
            children +=
                std::string(i ? "," : "") +
                R"({"name": "Piece", "transform": {"localPosition": [)" + std::to_string(i * 0.3f) +
                R"(, 0, 0]}, "components": [{"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "useGravity": false}]})";
        return Template("BrokenSaw", R"({"name": "BrokenSaw", "children": [)" + children + "]}");
    }
    SawScript& Saw(Vector3 position) {
        engine::GameObject& go = engine::GameObject::Create("Saw");
        go.transform().SetPosition(position);
        engine::GameObject::Create("Blade", &go.transform());
        // The script is added last, when the object already has its position and its blade.
        return go.AddComponent<SawScript>();
    }
    // A wall with its bricks' pool and the look that hides when it falls.
    WallScript& Wall(Vector3 position) {
        WallScript& wall = Make<WallScript>("Wall", position);
        wall.UnbrokenWall = &engine::GameObject::Create("Bricks", &wall.transform());
        wall.Trigger = &wall.gameObject().AddComponent<engine::BoxCollider>();
        return wall;
    }
    // Five children but only four bodies: Label has none, so a count that took every child would
    // give five bricks per wall.
    static constexpr const char* kFourBricks = R"({"name": "BrokenWall", "children": [
        {"name": "A", "transform": {"localPosition": [-1, 0, 0]}, "components": [{"type": "Rigidbody"}]},
        {"name": "Label"},
        {"name": "B", "transform": {"localPosition": [1, 0, 0]}, "components": [{"type": "Rigidbody"}]},
        {"name": "C", "transform": {"localPosition": [-1, 1, 0]}, "components": [{"type": "Rigidbody"}]},
        {"name": "D", "transform": {"localPosition": [1, 1, 0]}, "components": [{"type": "Rigidbody"}]}]})";

    // Gives -1 when the manager or the brick pool does not exist, so a missing pool cannot be
    // mistaken for one whose bricks have all come back.
    int BusyBricks() {
        auto* pools = OrvanePackages::Tech::PoolManager::Instance();
        const auto* pool = pools ? pools->FindPool(FxManager::c_BrickPool) : nullptr;
        return pool ? int(pool->m_BusyInstances.size()) : -1;
    }
};

TEST_F(BreakableObstacles, TheSawSwingsAcrossTheTrunkAndMeasuresItsSpeed) {
    SawScript& saw = Saw(Vector3(0.0f, 1.0f, 20.0f));
    saw.Amplitude = 2.0f;
    saw.Frequence = 0.5f;
    Frames(1);
    ASSERT_GE(saw.Dephasage, 0.0f);
    ASSERT_LE(saw.Dephasage, 360.0f);
    for (int i = 0; i < 30; ++i) {
        // Taken before the frame, so that the speed can be checked as the distance covered in that
        // one frame divided by its length.
        const float before = saw.transform().position().x;
        Frames(1);
        const float t = float(engine::Time::time);
        const Vector3 p = saw.transform().position();
        // With amplitude 2 and frequence 0.5 a full swing takes two seconds and stays within 2
        // units either side of zero. Dephasage is added inside the sine as it is, which lets the
        // test predict the place whatever value the saw has.
        EXPECT_NEAR(p.x, 2.0f * std::sin(0.5f * 6.2831855f * t + saw.Dephasage), 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 1.0f);
        EXPECT_FLOAT_EQ(p.z, 20.0f);
        // The tolerance is wider than for the position because dividing a difference of two floats
        // by a short frame magnifies their rounding.
        EXPECT_NEAR(saw.Speed.x, (p.x - before) / kDt, 1e-2f);
    }
}

TEST_F(BreakableObstacles, ABrokenSawFallsApartWithItsSwingOnce) {
    SawScript& saw = Saw(Vector3(0.0f, 1.0f, 20.0f));
    saw.BrokenSawRef = &BrokenSaw(3);
    Frames(2);
    // Copied before the break, because the pieces are compared with the speed the saw had while it
    // was still whole.
    const Vector3 swing = saw.Speed;
    // A saw nearly at rest would prove nothing: pieces that inherited no speed would pass the
    // comparison below.
    ASSERT_GT(std::fabs(swing.x), 0.1f);
    engine::Ref<SawScript> alive = &saw;
    SpiralScrit& spiral = Spiral(true);
    saw.Break(spiral);
    // The saw is destroyed only later, so a second hit in the same frame can still reach it and
    // must not add another record or another set of pieces.
    saw.Break(spiral);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].breaker, &spiral);
    std::vector<engine::Rigidbody*> pieces;
    // Only bodies without a parent are collected, so a piece still hanging under the broken saw
    // would leave the count short of three.
    for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>())
        if (body->gameObject().name == "Piece" && !body->transform().parent())
            pieces.push_back(body);
    ASSERT_EQ(pieces.size(), 3u) << "unparented from the broken saw";
    for (engine::Rigidbody* piece : pieces)
        EXPECT_NEAR(piece->velocity().x, swing.x, 1e-3f);
    Frames(1);
    EXPECT_FALSE(alive) << "the saw is destroyed";
    EXPECT_EQ(ObstacleStats::obstaclesBroken["saw"], 1);
    EXPECT_EQ(VibrationsScript::LastPlayed, HapticTypes::MediumImpact);
}

TEST_F(BreakableObstacles, InCohortNoSawNoSawIsVisibleOrHit) {
    // The cohort is set before the saw exists, so the saw finds it already in place from its first
    // moment.
    SetCohort("NoSaw");
    SawScript& saw = Saw(Vector3(0.0f, 1.0f, 20.0f));
    saw.gameObject().AddComponent<engine::BoxCollider>();
    Frames(1);
    EXPECT_FALSE(saw.gameObject().activeInHierarchy());
    EXPECT_TRUE(saw.IsHidden());
}

TEST_F(BreakableObstacles, OneWallBringsDownItsFriendsAndEachBreaksOnce) {
    Effects(kFourBricks);
    WallScript& a = Wall(Vector3(0.0f, 0.0f, 10.0f));
    WallScript& b = Wall(Vector3(3.0f, 0.0f, 10.0f));
    WallScript& c = Wall(Vector3(-3.0f, 0.0f, 10.0f));
    WallScript& alone = Wall(Vector3(0.0f, 0.0f, 30.0f));
    // Friends name each other both ways, as walls laid in a row do.
    a.Friends = {&b, &c};
    b.Friends = {&a, &c};
    c.Friends = {&a, &b};
    SpiralScrit& spiral = Spiral(true);
    // Each wall lists the other two, so the fall must stop at walls that are already broken;
    // otherwise it would go round between them without end.
    b.Break(spiral);
    ASSERT_EQ(breaks.size(), 3u);
    for (WallScript* wall : {&a, &b, &c}) {
        EXPECT_TRUE(wall->IsBroke);
        EXPECT_FALSE(wall->UnbrokenWall->activeSelf());
        EXPECT_FALSE(wall->Trigger->enabled());
        // The total of three alone could hide one wall reported twice and another not at all, so
        // each wall is counted by itself.
        EXPECT_EQ(std::count_if(breaks.begin(), breaks.end(),
                                [&](const BreakRecord& r) { return r.broken == wall; }),
                  1);
    }
    EXPECT_FALSE(alone.IsBroke);
    // Three fallen walls at four bricks make 12; the wall that stands alone adds none.
    EXPECT_EQ(BusyBricks(), 12) << "four bricks (the layout's bodies) for each wall";
    EXPECT_EQ(ObstacleStats::obstaclesBroken["wall"], 3);
}

TEST_F(BreakableObstacles, BricksRebuildTheWallWhereItStoodAndGoBackToThePool) {
    FxManager& fx = Effects(kFourBricks);
    ASSERT_EQ(fx.OriginalBrickPositions().size(), 4u) << "children without a body are not bricks";
    WallScript& wall = Wall(Vector3(5.0f, 0.0f, 10.0f));
    // The quarter turn makes the check below sensitive to rotation: bricks laid out from the
    // wall's position alone would end up at x = 4 instead of z = 11.
    wall.transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The reference turns false once the object is destroyed, so the wall's end can be checked
    // without touching the wall itself.
    engine::Ref<engine::GameObject> self = &wall.gameObject();
    wall.Break(Spiral(true));
    auto* pool = OrvanePackages::Tech::PoolManager::Instance()->FindPool(FxManager::c_BrickPool);
    ASSERT_EQ(pool->m_BusyInstances.size(), 4u);
    // Brick A at local (-1, 0, 0), turned a quarter about up: one unit further along +z.
    EXPECT_TRUE((pool->m_BusyInstances[0]->transform().position() - Vector3(5.0f, 0.0f, 11.0f))
                    .magnitude() < 1e-4f);
    // Just past the four seconds of a brick's stay. The further second below brings the total to
    // about 5.1, so the wall has to disappear between those two moments.
    Frames(int(4.1f / kDt));
    EXPECT_EQ(BusyBricks(), 0) << "each brick returns after 4 s";
    EXPECT_TRUE(self) << "the wall stands (hidden) until its reset delay";
    Frames(int(1.0f / kDt));
    EXPECT_FALSE(self);
}

TEST_F(BreakableObstacles, TheBrickPoolGrowsWhenManyWallsFallAtOnce) {
    Effects(kFourBricks);
    // No frame runs between the breaks, so no brick can come back in time to be used again: 40
    // walls at four bricks need 160 at once. The walls have no friends, so each accounts for its
    // own four only.
    for (int i = 0; i < 40; ++i)
        Wall(Vector3(0.0f, 0.0f, 10.0f * float(i))).Break(Spiral(true));
    EXPECT_EQ(BusyBricks(), 160) << "beyond the 140 made at start";
}

TEST_F(BreakableObstacles, GlassShattersAwayFromItsBreakerWhichBouncesBack) {
    struct Case {
        const char* cohort;
        bool ice;
    };
    for (const Case k : {Case{"", false}, Case{"IceLevels", true}}) {
        SetCohort(k.cohort);
        // Both looks are built from this one layout, so only the cohort can decide which of them
        // is shown and broken.
        const std::string look = R"({"name": "Look", "components": [{"type": "GlassVisual",
            "m_IntactObject": "#Intact", "m_BrokenObject": "#Broken"}], "children": [
            {"name": "Intact"},
            {"name": "Broken", "active": false, "children": [
                {"name": "Shard", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]},
                {"name": "Shard", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]}]}]})";
        GlassScript& glass = Make<GlassScript>("Glass", Vector3(0.0f, 1.0f, 10.0f));
        glass.m_Glass = engine::Instantiate(Template("GlassLook", look), &glass.transform(), false)
                            .GetComponent<GlassVisual>();
        glass.m_Ice = engine::Instantiate(Template("IceLook", look), &glass.transform(), false)
                          .GetComponent<GlassVisual>();
        glass.m_Collider = &glass.gameObject().AddComponent<engine::BoxCollider>();
        Frames(1);
        GlassVisual* used = k.ice ? glass.m_Ice.get() : glass.m_Glass.get();
        GlassVisual* unused = k.ice ? glass.m_Glass.get() : glass.m_Ice.get();
        EXPECT_TRUE(used->m_IntactObject->activeSelf()) << k.cohort;
        EXPECT_FALSE(unused->m_IntactObject->activeSelf()) << k.cohort;
        ASSERT_EQ(used->BrokenParts.size(), 2u) << "inactive shards are collected too";

        // A rolling spiral comes from behind the pane.
        SpiralScrit& spiral = Spiral(false, Vector3(0.0f, 1.0f, 7.0f));
        spiral.gameObject().AddComponent<engine::SphereCollider>();
        auto& body = spiral.gameObject().AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // The spiral starts at z = 7 and moves towards the pane at z = 10, so a positive z speed
        // of the shards means away from it.
        body.SetVelocity(Vector3(0.0f, 0.0f, 20.0f));
        glass.Break(spiral);
        EXPECT_FALSE(used->m_IntactObject->activeSelf());
        EXPECT_TRUE(used->m_BrokenObject->activeSelf());
        EXPECT_FALSE(unused->m_BrokenObject->activeSelf());
        EXPECT_FALSE(glass.m_Collider->enabled());
        for (auto& shard : used->BrokenParts)
            EXPECT_GT(shard->velocity().z, 0.0f) << "away from the spiral";
        // No frame has run since the break, so this speed comes from Break itself. From 20 forward
        // to below -14 means the direction is reversed and more than 70 percent of the speed is
        // kept.
        EXPECT_LT(body.velocity().z, -14.0f) << "the spiral bounces back";
        EXPECT_EQ(spiral.gameObject().layer, GlassScript::c_BrokeGlassLayer);
        // Both objects go before the next case, with a frame to carry out the destruction. The
        // list of breaks is not cleared, which is why the final count is two, one for each case.
        engine::Destroy(glass.gameObject());
        engine::Destroy(spiral.gameObject());
        Frames(1);
    }
    EXPECT_EQ(breaks.size(), 2u);
}

TEST_F(BreakableObstacles, RampsAndPinatasPayTenCoinsOnce) {
    SpawnChisel();
    GameScript& game = AddGameController();
    game.SetCredits(0);
    // The shared tail of both layouts: it closes the children and the root object, so the text put
    // in front must leave the root open and end with a comma.
    const char* pieces = R"("children": [{"name": "Intact"},
        {"name": "Pieces", "active": false, "children": [
            {"name": "Plank", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
            {"name": "Plank", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]}]})";
    Ramp& ramp = engine::Instantiate(
        *Template("TestRamp", std::string(R"({"name": "Ramp", "components": [{"type": "Ramp",
            "m_RampToDestroy": "#Intact", "m_RampBroken": "#Pieces"}], )") +
                                  pieces)
             .GetComponent<Ramp>());
    Pinata& pinata = engine::Instantiate(
        *Template("TestPinata", std::string(R"({"name": "Pinata", "components": [{"type": "Pinata",
            "m_PinataToDestroy": "#Intact", "m_BrokenPinata": "#Pieces"}], )") +
                                    pieces)
             .GetComponent<Pinata>());
    // No frame has run since the ramp was instantiated, so its pieces must have been collected by
    // then.
    ASSERT_EQ(ramp.m_RigidbodiesBroken.size(), 2u) << "inactive pieces are collected";

    ramp.Break(*chisel);
    EXPECT_EQ(game.Credits(), 10);
    EXPECT_FALSE(ramp.m_RampToDestroy->activeSelf());
    EXPECT_TRUE(ramp.m_RampBroken->activeSelf());
    for (auto& plank : ramp.m_RigidbodiesBroken)
        EXPECT_GT(plank->velocity().z, 0.0f) << "thrown forward";
    ramp.Break(*chisel);
    EXPECT_EQ(game.Credits(), 10) << "once";
    SpiralScrit& spiral = Spiral(false);
    // Broken by a spiral where the ramp was broken by the chisel: the coins do not depend on who
    // breaks it. Four calls to Break in this test pay twice, 10 for each obstacle.
    pinata.Break(spiral);
    pinata.Break(spiral);
    EXPECT_EQ(game.Credits(), 20);
    EXPECT_TRUE(breaks.empty()) << "neither reports a break to the score";
    EXPECT_EQ(ObstacleStats::obstaclesBroken["ramp"], 1);
    EXPECT_EQ(ObstacleStats::obstaclesBroken["pinata"], 1);
}

// A spiral rolling into an obstacle's trigger: it breaks what it is strong enough for and the
// score grows by 100 points per level; what it cannot break stands.
TEST_F(BreakableObstacles, ASpiralBreaksWhatItsStrengthAllowsAndScores) {
    // The score keeper is made before any wall breaks, since it has to be listening when the break
    // is reported.
    auto& score = Make<ScoreManager>("ScoreManager");
    levels->SetCurrentLevel(3);
    struct Case {
        bool big;
        bool wallBreaks;
    };
    for (const Case k : {Case{false, false}, Case{true, true}}) {
        WallScript& wall = Wall(Vector3(0.0f, 1.0f, 10.0f));
        // As a trigger the wall does not stop the spiral physically, so a spiral too weak to break
        // it rolls on through.
        wall.Trigger->SetIsTrigger(true);
        // One unit deep around z = 10, so the near face is at 9.5. The spiral's front starts at
        // 8.5 and, at speed 10, covers the gap in a tenth of a second; no contact exists at the
        // start.
        wall.Trigger->SetSize(Vector3(4.0f, 2.0f, 1.0f));
        SpiralScrit& spiral = Spiral(k.big, Vector3(0.0f, 1.0f, 8.0f));
        spiral.gameObject().AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        auto& body = spiral.gameObject().AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
        // Read anew for each case, because the same score keeper runs through both and its score
        // is not reset.
        const int32_t before = score.CurrentScore();
        Frames(30);
        EXPECT_EQ(wall.IsBroke, k.wallBreaks) << (k.big ? "big" : "normal");
        // The spiral's own 100 per level, and the score keeper's for the wall's break.
        EXPECT_EQ(score.CurrentScore() - before, k.wallBreaks ? 600 : 0);
        engine::Destroy(spiral.gameObject());
        engine::Destroy(wall.gameObject());
        Frames(1);
    }
}

} // namespace
