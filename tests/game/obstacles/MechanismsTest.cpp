// The mechanisms: the button that opens its gate (pressed twice, it goes down twice), the hoop
// that pays once, the area that turns a body aside once, and the surface that damps velocity.
#include "ObstacleWorld.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Animator.h"
#include "game/flow/GameScript.h"
#include "game/obstacles/BasketBallHoop.h"
#include "game/obstacles/ButtonDoorScript.h"
#include "game/obstacles/ForceAreaEffector.h"
#include "game/obstacles/GateScript.h"
#include "game/obstacles/StopCollisionVelocity.h"

namespace {

using engine::Vector3;
using obstacletest::ObstacleWorld;

// Both helpers place what a test needs and return the Rigidbody. The tests then watch that body's
// velocity, position or kinematic flag.
class Mechanisms : public ObstacleWorld {
protected:
    // The door hangs under the gate at local (x, 1, 0), so with the gate at z 20 it starts at
    // world z 20. It starts kinematic, which holds it in place until the gate lets it go.
    engine::Rigidbody& Door(GateScript& gate, float x) {
        engine::GameObject& door = engine::GameObject::Create("Door", &gate.transform());
        door.transform().SetLocalPosition(Vector3(x, 1.0f, 0.0f));
        door.AddComponent<engine::BoxCollider>();
        auto& body = door.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        return body;
    }
    // Gravity is off, so the ball keeps its line and speed until something acts on it, and a
    // change of velocity can be put down to the mechanism under test. It carries no SpiralScrit,
    // which the hoop test relies on.
    engine::Rigidbody& Ball(Vector3 position, Vector3 velocity) {
        engine::GameObject& ball = engine::GameObject::Create("Ball");
        ball.transform().SetPosition(position);
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return body;
    }
};

TEST_F(Mechanisms, TheButtonGoesDownAndKnocksTheDoorsForwardEachTimeItIsPressed) {
    GateScript& gate = Make<GateScript>("Gate", Vector3(0.0f, 0.0f, 20.0f));
    gate.Door1 = &Door(gate, -1.0f);
    gate.Door2 = &Door(gate, 1.0f);
    engine::GameObject& holder = engine::GameObject::Create("Element");
    engine::GameObject& buttonObject = engine::GameObject::Create("Button", &holder.transform());
    // The holder stays at the origin, so local and world positions agree here. The button sits at
    // the ball's height, 0.5, and two units ahead of it.
    buttonObject.transform().SetLocalPosition(Vector3(0.0f, 0.5f, 10.0f));
    auto& button = buttonObject.AddComponent<ButtonDoorScript>();
    button.Gate = &gate;
    auto& trigger = buttonObject.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);

    // A rolling spiral presses it.
    Ball(Vector3(0.0f, 0.5f, 8.0f), Vector3(0.0f, 0.0f, 10.0f));
    Frames(45);
    EXPECT_NEAR(buttonObject.transform().localPosition().y, 0.5f - 0.75f, 0.01f);
    for (engine::Rigidbody* door : {gate.Door1.get(), gate.Door2.get()}) {
        // A kinematic body ignores forces, so the doors can fly only once the press has cleared
        // the flag. They started at z 20; being past 20.5 means each moved more than half a unit.
        EXPECT_FALSE(door->isKinematic());
        EXPECT_GT(door->transform().position().z, 20.5f) << "knocked along the direction of travel";
    }
    // The second press is made by call, with no body involved. Each press lowers the button by
    // 0.75 from where it stands: 0.5 to -0.25, then to -1.0.
    button.PushButton();
    Frames(45);
    EXPECT_NEAR(buttonObject.transform().localPosition().y, 0.5f - 1.5f, 0.01f);
}

TEST_F(Mechanisms, AHoopPaysItsCoinsOnceHoweverManySpiralsGoThrough) {
    GameScript& game = AddGameController();
    game.SetCredits(5);
    engine::GameObject& hoopObject = engine::GameObject::Create("Hoop");
    hoopObject.transform().SetPosition(Vector3(0.0f, 1.0f, 10.0f));
    auto& net =
        engine::GameObject::Create("Net", &hoopObject.transform()).AddComponent<engine::Animator>();
    engine::GameObject::Create("Sparks", &hoopObject.transform())
        .AddComponent<engine::ParticleSystem>();
    hoopObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    // The net and the sparks must exist before the hoop is added: its two lists are read just
    // below with no frame run in between, so they are filled while the component is being added.
    auto& hoop = hoopObject.AddComponent<BasketBallHoop>();
    hoop.CoinsInside = 25;
    ASSERT_EQ(hoop.Animators.size(), 1u);
    ASSERT_EQ(hoop.Particles.size(), 1u);

    // Each pass uses a new spiral, and the last one is destroyed first. Remembering which bodies
    // have paid would therefore not be enough; the hoop itself has to know that it has paid.
    for (int i = 0; i < 3; ++i) {
        SpiralScrit& spiral = Spiral(false, Vector3(0.0f, 1.0f, 8.0f));
        spiral.gameObject().AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        auto& body = spiral.gameObject().AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
        Frames(30);
        engine::Destroy(spiral.gameObject());
    }
    // 5 credits at the start plus 25 from the hoop make 30; paying on each of the three passes
    // would make 80.
    EXPECT_EQ(game.Credits(), 30);
    EXPECT_EQ(net.TriggerCount("StartMainAnimation"), 1);
    EXPECT_TRUE(hoop.Particles[0]->IsPlaying());

    Ball(Vector3(0.0f, 1.0f, 8.0f), Vector3(0.0f, 0.0f, 10.0f));
    // The reset is asked for before the ball's frames run, so the single ResetAnimation counted at
    // the end also shows that the ball's pass adds none.
    hoop.StopAllAnimations();
    Frames(30);
    EXPECT_EQ(game.Credits(), 30) << "a body that is not a spiral pays nothing";
    EXPECT_EQ(net.TriggerCount("ResetAnimation"), 1);
}

TEST_F(Mechanisms, ARedirectingAreaTurnsABodyAsideOnlyTheFirstTime) {
    auto& area = Make<ForceAreaEffector>("Area", Vector3(0.0f, 1.0f, 10.0f));
    engine::Rigidbody& body = Ball(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f));
    body.SetAngularVelocity(Vector3(5.0f, 0.0f, 0.0f));
    // Redirect is called directly while the ball is still ten units short of the area, and no
    // frame runs, so the numbers below come from this call alone.
    area.Redirect(body);
    const Vector3 v = body.velocity();
    // The velocity goes from (0, 0, 10) to (-1.5, 3, 10): the forward part is kept, and a sideways
    // and an upward part appear.
    EXPECT_NEAR(v.x, -1.5f, 1e-4f);
    EXPECT_NEAR(v.y, 3.0f, 1e-4f);
    EXPECT_NEAR(v.z, 10.0f, 1e-4f);
    const Vector3 facing = body.rotation() * Vector3::forward();
    // The body also turns to face its new horizontal course: -1.5 / 10 = -0.15. The upward part
    // does not enter this ratio.
    EXPECT_NEAR(facing.x / facing.z, -0.15f, 1e-4f);
    const Vector3 right = body.rotation() * Vector3::right();
    // The spin of 5 about the world's x axis becomes 3 about the body's own right axis, taken
    // after the turn.
    EXPECT_TRUE((body.angularVelocity() - right * 3.0f).magnitude() < 1e-3f);

    area.Redirect(body);
    EXPECT_TRUE((body.velocity() - v).magnitude() < 1e-5f) << "already turned once";
}

TEST_F(Mechanisms, ARedirectingAreaCatchesBodiesEnteringIt) {
    engine::GameObject& areaObject = engine::GameObject::Create("Area");
    areaObject.transform().SetPosition(Vector3(0.0f, 1.0f, 5.0f));
    auto& box = areaObject.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    // The area is one unit deep around z 5, so it begins at 4.5. The ball, of radius 0.3, touches
    // it when its centre reaches 4.2, after 1.2 units or 0.12 seconds.
    box.SetSize(Vector3(4.0f, 4.0f, 1.0f));
    auto& area = areaObject.AddComponent<ForceAreaEffector>();
    engine::Rigidbody& body = Ball(Vector3(0.0f, 1.0f, 3.0f), Vector3(0.0f, 0.0f, 10.0f));
    Frames(20);
    // The area keeps the bodies it has turned in this list. One entry is expected after the pass,
    // and a plain ball gets in as well as a spiral.
    ASSERT_EQ(area.m_TouchedSpiral.size(), 1u);
    EXPECT_EQ(area.m_TouchedSpiral[0].get(), &body);
    EXPECT_GT(body.velocity().y, 2.0f) << "turned upward";
}

// Two balls strike two surfaces side by side, one damping half of every axis and one damping
// nothing: right after the strike the first ball moves at half the second one's velocity.
TEST_F(Mechanisms, ADampingSurfaceTakesItsShareOfTheVelocityPerAxis) {
    engine::Rigidbody* balls[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The pairs stand 20 units apart, so neither ball can meet the other's wall.
        const float x = 20.0f * float(i);
        engine::GameObject& wall = engine::GameObject::Create("Damper");
        wall.transform().SetPosition(Vector3(x, 1.0f, 5.0f));
        wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(4.0f, 4.0f, 0.5f));
        // A factor is the share taken away, so 0.5 leaves half and zero leaves everything. The
        // undamped ball gives the reference, which spares the test from predicting the bounce.
        wall.AddComponent<StopCollisionVelocity>().StopFactors =
            i == 0 ? Vector3(0.5f, 0.5f, 0.5f) : Vector3::zero();
        balls[i] = &Ball(Vector3(x, 1.0f, 2.0f), Vector3(2.0f, 0.0f, 10.0f));
    }
    engine::LogCapture log;
    // Frames run one at a time so that the velocities are read right after the strike. Both balls
    // cover the same distance at the same speed and so strike together; the limit of 60 ends the
    // loop if no strike is logged.
    for (int i = 0; i < 60 && !log.Contains(engine::LogLevel::Info, "V2 = "); ++i)
        Frames(1);
    ASSERT_TRUE(log.Contains(engine::LogLevel::Info, "V1 = "));
    const Vector3 damped = balls[0]->velocity(), free = balls[1]->velocity();
    // With a reference near zero, half of it would be near zero too, and the comparison below
    // would prove nothing.
    ASSERT_GT(free.magnitude(), 0.5f);
    EXPECT_TRUE((damped - free * 0.5f).magnitude() < 1e-3f)
        << damped.x << " " << damped.y << " " << damped.z << " against " << free.x << " " << free.y
        << " " << free.z;
}

} // namespace
