/*
 * Steps small scenes and checks how rigidbodies move: falling and resting, forces and torques,
 * kinematic motion, compound bodies, constraints, sleep, spin limits and drag. Bodies come from
 * the fixture's helpers or from components added by hand, and time advances through Run, Steps or
 * world.Frame. Several tests call world.Frame(0.0f) before they push a body, so that it has
 * started while no game time has passed. Expected values are mostly worked out by hand from a step
 * of 0.02 s, so a change of step size or of the integration order shows up as a failure.
 */
#include "PhysicsFixture.h"

#include "engine/core/Object.h"

using namespace engine;
using test::PhysicsTest;

namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BodiesFallAndComeToRestOnABox) {
    Ground(0.0f);
    Rigidbody& ball = Ball("Ball", {0, 3, 0}, 0.5f);
    Rigidbody& crate = Crate("Crate", {3, 2, 0}, {1, 1, 1});

    Run(0.3f);
    // Free fall for 0.3 s covers about 0.44 m and reaches about 2.9 m/s, so both bounds leave some
    // room.
    EXPECT_LT(ball.transform().position().y, 2.7f) << "it falls";
    EXPECT_LT(ball.velocity().y, -2.0f);

    // The extra seconds are for settling: both bodies must not only land but also stay still long
    // enough to fall asleep.
    Run(4.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 3.0f, 0.01f) << "a flat landing does not slide";
    EXPECT_LT(Quaternion::Angle(crate.transform().rotation(), Quaternion::identity()), 0.5f);
    EXPECT_LT(ball.velocity().magnitude(), 0.05f);
    EXPECT_TRUE(ball.IsSleeping());
    EXPECT_TRUE(crate.IsSleeping());
}

// One push per mode. Force gives 10 / 2 * 0.02 = 0.1 and Acceleration leaves out the mass for 10 *
// 0.02 = 0.2; Impulse gives 10 / 2 = 5 and VelocityChange the full 10, both without the step time.
struct ForceCase {
    ForceMode mode;
    float expectedSpeed; // after one 0.02 s step of a 2 kg body pushed by 10
    bool atOnce;         // the velocity changes before the step
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its messages, in place of raw bytes.
void PrintTo(const ForceCase& c, std::ostream* out) {
    *out << "mode " << int(c.mode);
}

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheExpectedSpeed) {
    const ForceCase& c = GetParam();
    Rigidbody& body = Ball("Body", {0, 0, 0}, 0.5f, 2.0f);
    body.SetUseGravity(false);
    // Angular drag would take a part of the spin within the very step that is measured below.
    body.SetAngularDrag(0.0f);
    world.Frame(0.0f); // let it start

    body.AddForce({10, 0, 0}, c.mode);
    // Force and Acceleration wait for the next step, so the velocity must still be zero here.
    EXPECT_NEAR(body.velocity().x, c.atOnce ? c.expectedSpeed : 0.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
    // The step updates the velocity first and then moves the body with the new value: for Force
    // that is 0.1 * 0.02 = 0.002 m. Moving with the old velocity would leave it at 0.
    EXPECT_NEAR(body.transform().position().x, c.expectedSpeed * 0.02f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << "a force lasts one step";

    // The same for turning: a 2 kg ball of radius 0.5 has a moment of inertia of 0.2.
    body.AddTorque({0, 1, 0}, c.mode);
    Steps(1);
    // A torque of 1 on an inertia of 0.2 gives 1 / 0.2 * 0.02 = 0.1 for Force and 1 / 0.2 = 5 for
    // Impulse. The two modes that ignore inertia give 1 * 0.02 and 1.
    const float turn = c.mode == ForceMode::Force          ? 0.1f
                       : c.mode == ForceMode::Acceleration ? 0.02f
                       : c.mode == ForceMode::Impulse      ? 5.0f
                                                           : 1.0f;
    EXPECT_NEAR(body.angularVelocity().y, turn, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f, false},
                                           ForceCase{ForceMode::Acceleration, 0.2f, false},
                                           ForceCase{ForceMode::Impulse, 5.0f, true},
                                           ForceCase{ForceMode::VelocityChange, 10.0f, true}));

TEST_F(RigidbodyTest, RelativeAndOffCentreForcesFollowTheBody) {
    Rigidbody& body = Crate("Body", {0, 0, 0}, {1, 1, 1}, 2.0f);
    body.SetUseGravity(false);
    body.transform().SetRotation(Quaternion::Euler(0, 90, 0)); // forward now points along +x
    world.Frame(0.0f);

    body.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-5f);

    body.SetVelocity(Vector3::zero());
    // Pushed forward at the top edge: it moves forward and tips about +x.
    body.AddForceAtPosition({0, 0, 1}, {0, 0.5f, 0}, ForceMode::Impulse);
    // An impulse of 1 on 2 kg gives 0.5 m/s, the same as if it had been applied at the centre. The
    // offset adds spin without taking any of the linear speed.
    EXPECT_NEAR(body.velocity().z, 0.5f, 1e-5f);
    // The offset (0, 0.5, 0) crossed with the push (0, 0, 1) is (0.5, 0, 0), a torque about +x
    // alone.
    EXPECT_GT(body.angularVelocity().x, 0.1f);
    EXPECT_NEAR(body.angularVelocity().y, 0.0f, 1e-5f);
}

// Moves its kinematic body along +x at a steady speed, one step at a time.
class Pusher : public Component {
public:
    float speed = 2.0f;

protected:
    void FixedUpdate() override {
        // The body is looked up on the same object, so a Pusher needs a Rigidbody beside it.
        Rigidbody* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + Vector3(speed * Time::fixedDeltaTime, 0, 0));
    }
};

TEST_F(RigidbodyTest, KinematicMoverPushesADynamicBody) {
    Ground(0.0f);
    Rigidbody& pusher = Crate("Pusher", {0, 0.5f, 0});
    pusher.SetIsKinematic(true);
    pusher.gameObject().AddComponent<Pusher>();
    Rigidbody& crate = Crate("Crate", {2, 0.5f, 0});
    // The faces start 1 m apart, at 0.5 and 1.5. At 2 m/s the pusher covers at most 0.8 m in this
    // time.
    Run(0.4f);
    EXPECT_NEAR(crate.transform().position().x, 2.0f, 0.01f) << "not reached yet";

    Run(2.0f);
    // 119 moves of 0.04: the first step ran before the pusher's Start.
    EXPECT_NEAR(pusher.transform().position().x, 4.76f, 1e-3f) << "nothing stops a kinematic body";
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);
    // With the pusher's centre at 4.76 and two half widths between them, a crate in contact sits
    // at about 5.76; the bound allows for slight overlap.
    EXPECT_GT(crate.transform().position().x, 5.7f) << "pushed ahead of the mover";
    EXPECT_LT(crate.transform().position().x, 6.3f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.1f);
}

TEST_F(RigidbodyTest, KinematicSwitchesBothWaysAtRunTime) {
    Rigidbody& body = Crate("Door", {0, 5, 0});
    body.SetIsKinematic(true);
    Run(1.0f);
    EXPECT_FLOAT_EQ(body.transform().position().y, 5.0f) << "kinematic bodies ignore gravity";

    body.SetIsKinematic(false);
    body.AddForce({0, 0, 10}, ForceMode::VelocityChange); // the door is knocked away
    // In half a second gravity takes the door down about 1.2 m from 5, and the push carries it
    // about 5 m along z. Both show that it is simulated as a dynamic body again.
    Run(0.5f);
    EXPECT_LT(body.transform().position().y, 4.0f);
    EXPECT_GT(body.transform().position().z, 4.0f);

    body.SetIsKinematic(true);
    // The door is still moving fast when it turns kinematic, so this also checks that the leftover
    // velocity no longer carries it.
    const Vector3 held = body.transform().position();
    Run(0.5f);
    EXPECT_NEAR((body.transform().position() - held).magnitude(), 0.0f, 1e-5f);
    body.MovePosition({0, 2, 0});
    Steps(1);
    EXPECT_NEAR((body.transform().position() - Vector3(0, 2, 0)).magnitude(), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, RigidbodyAddedToAndRemovedFromAnObjectWithColliders) {
    Ground(0.0f);
    GameObject& spiral = StaticBox("Spiral", {0, 4, 0}, {1, 1, 1});
    Run(0.5f);
    EXPECT_FLOAT_EQ(spiral.transform().position().y, 4.0f) << "static without a rigidbody";

    Rigidbody& rb = spiral.AddComponent<Rigidbody>();
    EXPECT_EQ(spiral.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
    Run(0.4f);
    const float height = spiral.transform().position().y;
    EXPECT_LT(height, 3.5f) << "released, it falls";
    EXPECT_GT(height, 1.0f);

    // Without its rigidbody the collider stays where it was and holds what lands on it.
    DestroyImmediate(rb);
    EXPECT_EQ(spiral.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    Rigidbody& ball = Ball("Ball", {0, height + 2, 0}, 0.25f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(spiral.transform().position().y, height);
    // The ball's centre rests half a box plus its own radius above the box's centre: 0.5 + 0.25.
    EXPECT_NEAR(ball.transform().position().y, height + 0.75f, 0.02f);
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneCompoundBody) {
    test::ContactLog& groundLog = Ground(0.0f).AddComponent<test::ContactLog>();
    GameObject& root = GameObject::Create("Root");
    root.transform().SetPosition({0, 3, 0});
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    rb.SetMass(2.0f);
    GameObject& left = GameObject::Create("Left", &root.transform());
    left.AddComponent<BoxCollider>();
    GameObject& right = GameObject::Create("Right", &root.transform());
    right.transform().SetLocalPosition({3, 0, 0});
    right.AddComponent<BoxCollider>();
    GameObject& top = GameObject::Create("Top", &root.transform());
    top.transform().SetLocalPosition({1.5f, 1.5f, 0});
    top.AddComponent<SphereCollider>().SetRadius(0.25f);
    top.transform().SetLocalScale({0.001f, 0.001f, 0.001f}); // no weight to speak of

    EXPECT_EQ(left.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
    // The two equal boxes at x = 0 and x = 3 balance at 1.5, measured from the root. Mass is
    // shared out by scaled size, so the shrunken sphere at y = 1.5 does not lift the centre.
    EXPECT_NEAR((rb.centerOfMass() - Vector3(1.5f, 0, 0)).magnitude(), 0.0f, 1e-5f);
    Run(3.0f);
    // Balanced on its true centre of mass it lands flat on both feet.
    EXPECT_NEAR(left.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(right.transform().position().y, 0.5f, 0.02f);
    // Each child that touches is its own pair with the ground; the raised one is not.
    EXPECT_EQ(groundLog.Count("Enter:Collision:Left"), 1);
    EXPECT_EQ(groundLog.Count("Enter:Collision:Right"), 1);
    EXPECT_EQ(groundLog.Count("Enter:Collision:Top"), 0);

    right.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_NEAR((rb.centerOfMass() - Vector3::zero()).magnitude(), 0.0f, 1e-5f)
        << "the compound is rebuilt without the disabled child";
}

TEST_F(RigidbodyTest, ReparentedColliderChangesBody) {
    Rigidbody& cart = Crate("Cart", {0, 5, 0});
    cart.SetIsKinematic(true);
    GameObject& load = StaticBox("Load", {3, 5, 0}, {1, 1, 1});
    Collider& collider = *load.GetComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);

    // Load keeps its world position when it gets a parent. It is still at y = 5 under the cart, so
    // the cart's move from 5 to 6 brings it to 6.
    load.transform().SetParent(&cart.transform());
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), &cart);
    cart.MovePosition({0, 6, 0});
    Steps(1);
    EXPECT_NEAR(load.transform().position().y, 6.0f, 1e-4f) << "carried by the cart";

    load.transform().SetParent(nullptr);
    cart.SetIsKinematic(false);
    Steps(10);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr) << "static again, left in the air";
    EXPECT_NEAR(load.transform().position().y, 6.0f, 1e-4f);
    EXPECT_LT(cart.transform().position().y, 5.9f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody& body = Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezePositionX |
                        RigidbodyConstraints::FreezeRotation);
    world.Frame(0.0f);
    body.AddForce({3, 2, 0}, ForceMode::VelocityChange);
    body.AddTorque({1, 1, 1}, ForceMode::Impulse);
    Steps(10);
    EXPECT_FLOAT_EQ(body.transform().position().x, 0.0f);
    // Ten steps of 0.02 s at 2 m/s make 0.4 m: the free axis moves as if nothing were frozen.
    EXPECT_NEAR(body.transform().position().y, 0.4f, 1e-4f);
    EXPECT_EQ(body.angularVelocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, SleepHoldsABodyUntilWokenOrPushed) {
    Rigidbody& body = Ball("Body", {0, 10, 0});
    Steps(5);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // Sleep clears the speed gained in the five steps, so the body later falls from rest.
    EXPECT_EQ(body.velocity(), Vector3::zero());
    const float y = body.transform().position().y;
    Steps(20);
    EXPECT_FLOAT_EQ(body.transform().position().y, y);

    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    Steps(5);
    EXPECT_LT(body.transform().position().y, y);

    // Unlike the first time, no WakeUp follows: the push alone has to wake the body.
    body.Sleep();
    body.AddForce({0, 0, 1}, ForceMode::Impulse);
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, SpinIsClampedToMaxAngularVelocity) {
    Rigidbody& body = Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    world.Frame(0.0f);
    body.SetAngularVelocity({0, 100, 0});
    // The default limit of 7 applies as soon as the velocity is set, before a step runs.
    EXPECT_NEAR(body.angularVelocity().magnitude(), 7.0f, 1e-4f);
    body.SetMaxAngularVelocity(50.0f);
    body.AddTorque({0, 100, 0}, ForceMode::Impulse);
    Steps(2);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 50.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DragSlowsABodyByItsRatePerSecond) {
    Rigidbody& body = Ball("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetDrag(2.0f);
    world.Frame(0.0f);
    body.SetVelocity({10, 0, 0});
    Steps(1);
    // The factor is linear in the step, 10 * (1 - 0.04) = 9.6. Exponential decay would give about
    // 9.608, which the tolerance rejects.
    EXPECT_NEAR(body.velocity().x, 10.0f * (1.0f - 2.0f * 0.02f), 1e-3f);
}

} // namespace
