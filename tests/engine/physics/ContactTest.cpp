/*
 * Drops, overlaps and filters simple bodies and checks which Enter, Stay and Exit callbacks come
 * out, in what order and with what data. Each test builds its scene with the fixture's helpers,
 * attaches a ContactLog to the objects that should hear something, advances the world and then
 * reads the recorded lines back. Logs must be attached before the world runs, because they hold
 * only what arrived while they were there. The parameterized tests put variants of one scene
 * through the same checks: who carries a rigidbody, how a contact ends, what filters it.
 */
#include "PhysicsFixture.h"

#include "engine/core/Object.h"

#include <algorithm>

using namespace engine;
using test::ContactLog;
using test::PhysicsTest;

namespace {

using ContactTest = PhysicsTest;

// Lines of `log` that mention `name`, in order.
std::vector<std::string> About(const ContactLog& log, const std::string& name) {
    // The match is on the end of the line, where the log puts the name. A name that ends another
    // name would therefore match both, so objects in one scene need distinct endings.
    std::vector<std::string> out;
    // The length test must come first: the sizes are unsigned, so for a line shorter than the name
    // the subtraction would wrap to a huge offset and compare would throw.
    for (const std::string& line : log.lines)
        if (line.size() >= name.size() &&
            line.compare(line.size() - name.size(), name.size(), name) == 0)
            out.push_back(line);
    return out;
}

// The gate spans y = 4 to 6 and the ball has a radius of 0.25, so they touch while the ball's
// centre is between 6.25 and 3.75. Falling from 8 it gets there after about 0.6 s and leaves after
// about 0.93 s, well inside the two seconds run.
TEST_F(ContactTest, TriggerReportsEnterOnceAndExitOnce) {
    GameObject& gate = StaticBox("Gate", {0, 5, 0}, {2, 2, 2});
    gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
    ContactLog& gateLog = gate.AddComponent<ContactLog>();
    Rigidbody& ball = Ball("Ball", {0, 8, 0}, 0.25f);
    ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();

    Run(2.0f);
    const std::vector<std::string> seen = About(ballLog, "Gate");
    // An assertion rather than an expectation, since front() and back() below need a filled
    // vector. Three is the least that holds an Enter, a Stay and an Exit.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "Enter:Trigger:Gate");
    EXPECT_EQ(seen.back(), "Exit:Trigger:Gate");
    EXPECT_EQ(ballLog.Count("Enter:Trigger:Gate"), 1);
    EXPECT_EQ(ballLog.Count("Exit:Trigger:Gate"), 1);
    // With one Enter and one Exit, each remaining line about the gate has to be a Stay, so no
    // other kind of callback can hide among them.
    EXPECT_EQ(ballLog.Count("Stay:Trigger:Gate"), int(seen.size()) - 2);
    EXPECT_EQ(gateLog.Count("Enter:Trigger:Ball"), 1);
    EXPECT_EQ(gateLog.Count("Exit:Trigger:Ball"), 1);
    EXPECT_EQ(ballLog.collisionEnters, 0);
    // A trigger never pushes: the ball fell freely through it.
    EXPECT_NEAR(ball.velocity().y, -9.81f * 2.0f, 0.3f);
}

// One combination of bodies for an overlapping trigger pair, with the expected outcome in the last
// field.
struct TriggerCase {
    const char* name;
    bool triggerBody; // the trigger rides on a kinematic body
    bool otherBody;   // the other collider rides on a kinematic body
    bool reported;
};
// GoogleTest finds this by overload lookup and prints the case's name on failure instead of its
// raw bytes.
void PrintTo(const TriggerCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// The boxes overlap from the start: the trigger covers x = -1 to 1 and the other box x = 0 to 1.
// Nothing has to move, so the only thing that varies is which side has a rigidbody.
TEST_P(TriggerPairTest, NeedsARigidbodyOnOneSide) {
    const TriggerCase& c = GetParam();
    GameObject& trigger = StaticBox("Trigger", {0, 0, 0}, {2, 2, 2});
    trigger.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& other = StaticBox("Other", {0.5f, 0, 0}, {1, 1, 1});
    // Kinematic, so that gravity does not pull the boxes apart during the test.
    if (c.triggerBody) trigger.AddComponent<Rigidbody>().SetIsKinematic(true);
    if (c.otherBody) other.AddComponent<Rigidbody>().SetIsKinematic(true);
    ContactLog& log = trigger.AddComponent<ContactLog>();
    ContactLog& otherLog = other.AddComponent<ContactLog>();
    Steps(3);
    EXPECT_EQ(log.Count("Enter:Trigger:Other"), c.reported ? 1 : 0);
    EXPECT_EQ(otherLog.Count("Enter:Trigger:Trigger"), c.reported ? 1 : 0);
    // Three steps make one Enter followed by two Stays.
    EXPECT_EQ(log.Count("Stay:Trigger:Other"), c.reported ? 2 : 0);
}

// The static pair is the only one expected to stay silent; a body on either side is enough. The
// case names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sides, TriggerPairTest,
                         ::testing::Values(TriggerCase{"BothStatic", false, false, false},
                                           TriggerCase{"KinematicOther", false, true, true},
                                           TriggerCase{"KinematicTrigger", true, false, true},
                                           TriggerCase{"BothKinematic", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fall takes about 0.5 s, which leaves about a second of rest for the Stay count at the end.
// Both logs are then compared, since each side gets its own view of the same hit.
TEST_F(ContactTest, CollisionCarriesRelativeVelocityAndContactPoint) {
    GameObject& ground = Ground(0.0f);
    ContactLog& groundLog = ground.AddComponent<ContactLog>();
    // Dropped from 1.25 m above the ground: it lands at sqrt(2 g h) = 4.95 m/s.
    Rigidbody& ball = Ball("Ball", {1, 1.75f, 2}, 0.5f);
    ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();
    Run(1.5f);

    ASSERT_EQ(ballLog.collisionEnters, 1);
    // The log stores a copy of the Collision, so it can still be read here, long after the
    // callback returned.
    const Collision& hit = ballLog.lastEnter;
    EXPECT_EQ(hit.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.gameObject, &ground);
    // The ground is a bare collider, so there is no body to name; the ground's own log sees the
    // ball's rigidbody instead.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The velocity is the other side's minus the receiver's: 0 - (-4.95) = +4.95. One step of
    // gravity adds 0.196 m/s, so the tolerance of 0.25 allows for landing a step early or late.
    EXPECT_NEAR(hit.relativeVelocity.y, 4.95f, 0.25f) << "the ground comes up at the ball";
    EXPECT_NEAR(hit.relativeVelocity.x, 0.0f, 1e-4f);
    EXPECT_GT(hit.impulse.y, 3.0f) << "the ground stopped it (about mass * speed)";
    // GetContact(0) needs at least one point, so the test stops here if there is none.
    ASSERT_GE(hit.contactCount(), 1);
    const ContactPoint& p = hit.GetContact(0);
    EXPECT_NEAR(p.point.x, 1.0f, 0.05f);
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(p.point.z, 2.0f, 0.05f);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
    EXPECT_EQ(p.thisCollider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(p.otherCollider, ground.GetComponent<BoxCollider>());

    ASSERT_EQ(groundLog.collisionEnters, 1);
    // The same hit from the ground's side: velocity and normal change sign, and the other object
    // is now the ball.
    const Collision& seen = groundLog.lastEnter;
    EXPECT_EQ(seen.rigidbody, &ball);
    EXPECT_EQ(seen.gameObject, &ball.gameObject());
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
    ASSERT_GE(seen.contactCount(), 1);
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-3f);

    // Resting, it keeps touching; Stay stops once it sleeps.
    EXPECT_GT(ballLog.Count("Stay:Collision:Ground"), 10);
    EXPECT_EQ(ballLog.Count("Exit:Collision:Ground"), 0);
}

// Ways to end a touching pair without the two moving apart.
enum class EndBy { DisableGround, DeactivateGround, DestroyGround, DisableBallCollider };

class ContactEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndBy> {};

// The ball starts 0.1 m above the ground and lands after about 0.14 s, so it is touching when the
// contact is taken away. Taking it away in these ways must be silent, unlike a change of filter,
// which does report an Exit.
TEST_P(ContactEndTest, EndsWithoutExitAndTheBallFalls) {
    GameObject& ground = Ground(0.0f);
    ContactLog& groundLog = ground.AddComponent<ContactLog>();
    Rigidbody& ball = Ball("Ball", {0, 0.6f, 0}, 0.5f);
    ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();
    Run(0.5f);
    // Without a first contact the silence checked below would prove nothing.
    ASSERT_EQ(ballLog.Count("Enter:Collision:Ground"), 1);

    switch (GetParam()) {
    case EndBy::DisableGround:
        ground.GetComponent<BoxCollider>()->SetEnabled(false);
        break;
    case EndBy::DeactivateGround:
        ground.SetActive(false);
        break;
    case EndBy::DestroyGround:
        DestroyImmediate(ground);
        break;
    case EndBy::DisableBallCollider:
        ball.GetComponent<SphereCollider>()->SetEnabled(false);
        break;
    }
    // Counted after the change, so this comparison covers only the later steps. An Exit sent
    // during the change itself is caught by the Exit count, which looks at the whole log.
    const size_t before = ballLog.lines.size();
    Run(1.0f);
    EXPECT_EQ(ballLog.Count("Exit:Collision:Ground"), 0);
    EXPECT_EQ(ballLog.lines.size(), before) << "nothing more about the pair";
    // Destroying the ground also destroyed the log attached to it, so groundLog must not be
    // touched in that case.
    if (GetParam() != EndBy::DestroyGround) {
        EXPECT_EQ(groundLog.Count("Exit:Collision:Ball"), 0);
    }
    // With no support left, a second of free fall is almost 5 m, far beyond the limit.
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactEndTest,
                         ::testing::Values(EndBy::DisableGround, EndBy::DeactivateGround,
                                           EndBy::DestroyGround, EndBy::DisableBallCollider));

// The bodies are created at x = 4, 0 and -4, so creation order is the reverse of left-to-right
// order. Sorting by position would put Foot2 first and fail the comparison.
TEST_F(ContactTest, CallbacksReachTheColliderObjectAndItsBodyObjectInIdOrder) {
    GameObject& ground = Ground(0.0f);
    ContactLog& groundLog = ground.AddComponent<ContactLog>();
    // Three bodies landing in the same step, made from right to left.
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) {
        GameObject& body = GameObject::Create("Body" + std::to_string(i));
        body.transform().SetPosition({4.0f - 4.0f * i, 1.0f, 0});
        body.AddComponent<Rigidbody>();
        // The collider sits on a child while the rigidbody is on the parent, so the collider's
        // object and the body's object differ.
        GameObject& foot = GameObject::Create("Foot" + std::to_string(i), &body.transform());
        foot.AddComponent<SphereCollider>().SetRadius(0.5f);
        made.push_back(&body);
    }
    // Only the middle body is watched, once on the rigidbody's object and once on the collider's.
    ContactLog& bodyLog = made[1]->AddComponent<ContactLog>();
    ContactLog& footLog = made[1]->transform().GetChild(0)->gameObject().AddComponent<ContactLog>();
    Run(1.0f);

    // The ground also records Stay lines; rfind with position 0 keeps just those that start with
    // "Enter:".
    std::vector<std::string> enters;
    for (const std::string& line : groundLog.lines)
        if (line.rfind("Enter:", 0) == 0) enters.push_back(line);
    EXPECT_EQ(enters, (std::vector<std::string>{"Enter:Collision:Foot0", "Enter:Collision:Foot1",
                                                "Enter:Collision:Foot2"}));
    EXPECT_EQ(bodyLog.Count("Enter:Collision:Ground"), 1) << "the rigidbody's object hears it";
    EXPECT_EQ(footLog.Count("Enter:Collision:Ground"), 1) << "the collider's object too";
    // The log line names the collider's object, Foot2, but the Collision's gameObject is Body2.
    EXPECT_EQ(groundLog.lastEnter.gameObject, made[2]) << "the other side is its body's object";
}

// What keeps the ball and the ground apart, if anything.
enum class Filter { None, LayerMatrix, IgnoredPair };

class FilterTest : public PhysicsTest, public ::testing::WithParamInterface<Filter> {};

// Unfiltered, the ball comes to rest with its centre one radius above the ground, at 0.5.
// Filtered, two seconds of free fall take it almost 20 m down, so the two outcomes cannot be
// confused.
TEST_P(FilterTest, StopsContacts) {
    GameObject& ground = Ground(0.0f);
    ground.layer = 9;
    Rigidbody& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    ball.gameObject().layer = 8;
    ContactLog& log = ball.gameObject().AddComponent<ContactLog>();
    // The fixture resets the layer matrix before and after each test, so this setting does not
    // reach the next case.
    if (GetParam() == Filter::LayerMatrix) Physics::IgnoreLayerCollision(9, 8);
    if (GetParam() == Filter::IgnoredPair)
        Physics::IgnoreCollision(*ball.GetComponent<SphereCollider>(),
                                 *ground.GetComponent<BoxCollider>());
    Run(2.0f);
    if (GetParam() == Filter::None) {
        EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
        EXPECT_EQ(log.collisionEnters, 1);
    } else {
        EXPECT_LT(ball.transform().position().y, -5.0f) << "it falls through";
        EXPECT_TRUE(log.lines.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FilterTest,
                         ::testing::Values(Filter::None, Filter::LayerMatrix, Filter::IgnoredPair));

// Filters are changed here while bodies are already touching, once for a sleeping body through its
// layer and once for a resting one through its collider pair.
TEST_F(ContactTest, LayerChangeTakesEffectAtTheNextStep) {
    // Set before anything exists, yet without effect until the ball moves to layer 8.
    Physics::IgnoreLayerCollision(0, 8);
    Ground(0.0f);
    Rigidbody& ball = Ball("Ball", {0, 0.6f, 0}, 0.5f);
    ContactLog& log = ball.gameObject().AddComponent<ContactLog>();
    Run(4.0f);
    // The layer change has to reach a body that is asleep, so the test is pointless unless the
    // ball has really fallen asleep.
    ASSERT_TRUE(ball.IsSleeping());
    EXPECT_EQ(log.Count("Exit:Collision:Ground"), 0);

    ball.gameObject().layer = 8;
    Steps(1);
    EXPECT_EQ(log.Count("Exit:Collision:Ground"), 1);
    Run(1.0f);
    EXPECT_LT(ball.transform().position().y, -1.0f) << "woken, it falls through";

    // Ignoring and restoring a pair works the same way while they touch.
    Rigidbody& other = Ball("Other", {3, 0.6f, 0}, 0.5f);
    ContactLog& otherLog = other.gameObject().AddComponent<ContactLog>();
    Run(0.5f);
    Collider& ground = *GameObject::Find("Ground")->GetComponent<BoxCollider>();
    Physics::IgnoreCollision(*other.GetComponent<SphereCollider>(), ground);
    // Asked with the colliders in the opposite order, because an ignored pair has no direction.
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground, *other.GetComponent<SphereCollider>()));
    Steps(1);
    EXPECT_EQ(otherLog.Count("Exit:Collision:Ground"), 1);
    // The false restores the pair. During the one ignored step the ball sank only about 4 mm, so
    // it is still at the ground and the next step reports a second Enter.
    Physics::IgnoreCollision(*other.GetComponent<SphereCollider>(), ground, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(ground, *other.GetComponent<SphereCollider>()));
    Steps(1);
    EXPECT_EQ(otherLog.Count("Enter:Collision:Ground"), 2) << "touching again";
}

// The brick starts 0.1 m above the breaker's top face, at y = 1, and is destroyed from inside the
// callback for its landing. The step must finish and the breaker must stay where it was.
TEST_F(ContactTest, CallbacksMayDestroyWhatTheyTouch) {
    Ground(0.0f);
    // A breaker that destroys whatever it hits, and one more body behind it.
    class Breaker : public Component {
    protected:
        bool ReceivesUpdates() const override { return false; }
        void OnCollisionEnter(const Collision& c) override {
            // The breaker rests on the ground and gets an Enter for it too; without this test it
            // would destroy its own floor.
            if (c.gameObject->name != "Ground") DestroyImmediate(*c.gameObject);
        }
    };
    Rigidbody& breaker = Crate("Breaker", {0, 0.5f, 0}, {2, 1, 2}, 5.0f);
    breaker.gameObject().AddComponent<Breaker>();
    Rigidbody& brick = Crate("Brick", {0, 1.6f, 0}, {1, 1, 1});
    // Gives the brick a listener of its own, so the object destroyed amid the callbacks is itself
    // one that receives them.
    brick.gameObject().AddComponent<ContactLog>();
    Run(1.0f);
    EXPECT_EQ(GameObject::Find("Brick"), nullptr);
    EXPECT_NEAR(breaker.transform().position().y, 0.5f, 0.02f);
}

} // namespace
