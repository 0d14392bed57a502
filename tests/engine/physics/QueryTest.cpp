/*
 * Casts rays and overlap spheres into small scenes, then watches a trigger that changes shape on a
 * kinematic body. The first three tests place their objects and query at once, with no step in
 * between, so they rely on colliders being visible to queries as soon as they are set up. They
 * narrow the results by layer mask and by the global queriesHitTriggers flag, which stays changed
 * for the queries that follow in the test. The last test steps the world instead and reads trigger
 * events from a ContactLog.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

using namespace engine;
using test::PhysicsTest;

namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    GameObject& near = StaticBox("Near", {0, 0, 5}, {2, 2, 1});
    near.layer = 8;
    StaticBox("Far", {0, 0, 10}, {2, 2, 1});
    GameObject& zone = StaticBox("Zone", {0, 0, 2}, {2, 2, 1});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);

    RaycastHit hit;
    // The direction has length 2, yet the expected distance is 1.5, the way to Zone's front face
    // at 2 - 0.5. Distance is thus in world units, not in multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.transform, &zone.transform()) << "triggers are hit unless told otherwise";
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Clearing bit 8 hides Near, so the ray goes on to Far behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, ~(1 << 8)));
    EXPECT_EQ(hit.transform->gameObject().name, "Far");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f)) << "out of reach";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit));
}

TEST_F(QueryTest, RaycastNamesTheChildColliderOfACompoundBody) {
    GameObject& body = GameObject::Create("Body");
    body.transform().SetPosition({0, 5, 0});
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    GameObject& left = GameObject::Create("Left", &body.transform());
    left.transform().SetLocalPosition({-1, 0, 0});
    left.AddComponent<SphereCollider>();
    GameObject& right = GameObject::Create("Right", &body.transform());
    right.transform().SetLocalPosition({1, 0, 0});
    right.AddComponent<SphereCollider>();
    right.layer = 9;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, Vector3::up(), hit));
    EXPECT_EQ(hit.collider, right.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, &rb);
    // The collider names the child that was struck, while the transform is that of the object
    // holding the rigidbody. Without a rigidbody, as with Far in the test above, it is the
    // collider's own.
    EXPECT_EQ(hit.transform, &body.transform());
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({1, 0, 0}, Vector3::up(), hit, 100.0f, ~(1 << 9)))
        << "the child's own layer counts";
}

TEST_F(QueryTest, OverlapSphereListsWhatItTouchesInIdOrder) {
    GameObject& b = StaticBox("B", {1.4f, 0, 0}, {1, 1, 1});
    Rigidbody& a = Ball("A", {-1.2f, 0, 0}, 0.5f);
    a.SetIsKinematic(true);
    GameObject& trigger = StaticBox("Trigger", {0, 1.2f, 0}, {1, 1, 1});
    trigger.GetComponent<BoxCollider>()->SetIsTrigger(true);
    StaticBox("Away", {0, 0, 3}, {1, 1, 1});
    trigger.layer = 4;

    // The nearest points lie at 0.9 for B and 0.7 for A and the trigger, inside the radius of 1;
    // Away begins at 2.5. B comes first although it is farthest, because it was created first.
    const std::vector<Collider*> found = Physics::OverlapSphere(Vector3::zero(), 1.0f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], b.GetComponent<BoxCollider>());
    EXPECT_EQ(found[1], a.GetComponent<SphereCollider>());
    EXPECT_EQ(found[2], trigger.GetComponent<BoxCollider>());

    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.0f, ~(1 << 4)).size(), 2u);
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 1.0f).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({0, -5, 0}, 1.0f).empty());
}

// A trigger capsule on a kinematic holder, reshaped every frame like a spiral's temporary
// trigger, finds the obstacles its new shape reaches.
TEST_F(QueryTest, ReshapedKinematicTriggerDetectsWhatItNowCovers) {
    GameObject& holder = GameObject::Create("Holder");
    CapsuleCollider& capsule = holder.AddComponent<CapsuleCollider>();
    capsule.SetIsTrigger(true);
    capsule.SetRadius(0.2f);
    capsule.SetHeight(0.4f);
    holder.AddComponent<Rigidbody>().SetIsKinematic(true);
    test::ContactLog& log = holder.AddComponent<test::ContactLog>();
    StaticBox("Wall", {0, 0, 3}, {2, 2, 0.5f});
    Steps(2);
    EXPECT_EQ(log.triggerEnters, 0);
    // Stopping at the first enter event keeps the centre the capsule had at that moment. At i = 15
    // the reach is 2.6, short of the wall; i = 16 gives 2.76 and a centre at 2.4.
    for (int i = 1; i <= 20 && log.triggerEnters == 0; ++i) {
        capsule.SetCenter({0, 0, 0.15f * i});
        capsule.SetRadius(0.2f + 0.01f * i);
        world.Frame(0.02f);
    }
    EXPECT_EQ(log.Count("Enter:Trigger:Wall"), 1);
    // Found in the step of the first frame whose reach (0.16 i + 0.2) passes the face at 2.75.
    EXPECT_NEAR(capsule.center().z, 2.4f, 1e-4f);
}

} // namespace
