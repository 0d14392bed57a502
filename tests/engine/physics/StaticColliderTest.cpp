/*
 * Checks that colliders without a rigidbody follow their transforms, both in queries and in
 * simulation. The tests move static boxes directly or through a parent, take a support away from a
 * sleeping ball and push a wall into a crate. A parameterized test then scales each kind of shape
 * and compares its bounds and a ray hit with sizes worked out by hand. Some checks come straight
 * after a transform changes, with no step between, so queries have to pick up pending moves
 * themselves.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

using namespace engine;
using test::PhysicsTest;

namespace {

using StaticColliderTest = PhysicsTest;

enum class MoveBy { Itself, Parent };

// Runs the same checks whether the element's own transform changes or only its parent's, since the
// collider has to notice both.
class MovedStaticTest : public PhysicsTest, public ::testing::WithParamInterface<MoveBy> {};

TEST_P(MovedStaticTest, IsHitWhereItNowIs) {
    // A track element: a static box under a holder that flies it into place.
    GameObject& holder = GameObject::Create("Holder");
    GameObject& element = GameObject::Create("Element", &holder.transform());
    element.AddComponent<BoxCollider>().SetSize({2, 1, 2});
    Run(0.1f);

    if (GetParam() == MoveBy::Itself)
        element.transform().SetPosition({10, 0, 0});
    else
        holder.transform().SetPosition({10, 0, 0});

    RaycastHit hit;
    // No step has run since the move, so the ray itself must see the new place. The box is 1 high,
    // which puts its top at 0.5.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.transform, &element.transform());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down())) << "nothing left at the old place";

    Rigidbody& onNew = Ball("OnNew", {10, 2, 0}, 0.25f);
    Rigidbody& onOld = Ball("OnOld", {0, 2, 0}, 0.25f);
    Run(1.5f);
    // The box's top at 0.5 plus the ball's radius of 0.25.
    EXPECT_NEAR(onNew.transform().position().y, 0.75f, 0.02f);
    EXPECT_LT(onOld.transform().position().y, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedStaticTest, ::testing::Values(MoveBy::Itself, MoveBy::Parent));

TEST_F(StaticColliderTest, SleepingBodyWakesWhenItsSupportMovesAway) {
    GameObject& shelf = StaticBox("Shelf", {0, -0.5f, 0}, {2, 1, 2});
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    Run(4.0f);
    ASSERT_TRUE(ball.IsSleeping());
    // The shelf now spans x from 4 to 6, leaving nothing under the ball. A sleeping body is not
    // simulated, so it would hang in the air unless the move woke it.
    shelf.transform().SetPosition({5, -0.5f, 0});
    Run(1.0f);
    EXPECT_FALSE(ball.IsSleeping());
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(StaticColliderTest, PushedStaticCarriesNoVelocityButPushesOut) {
    // A static box moved into a resting body shoves it out instead of passing through.
    Ground(0.0f);
    Rigidbody& crate = Crate("Crate", {0, 0.5f, 0});
    GameObject& wall = StaticBox("Wall", {-1.2f, 1, 0}, {1, 2, 4});
    Run(3.0f);
    // The wall's face starts at -0.7 and the crate's at -0.5, so they meet after ten of the twenty
    // moves. The face ends at -0.3, which puts a crate pushed clear at 0.2 or beyond; 0.18 allows
    // slight overlap.
    for (int i = 0; i < 20; ++i) {
        wall.transform().SetPosition(wall.transform().position() + Vector3(0.02f, 0, 0));
        world.Frame(0.02f);
    }
    Run(0.5f);
    EXPECT_GT(crate.transform().position().x, 0.18f) << "pushed clear of the wall";
}

struct ScaleCase {
    // It becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int shape; // 0 box, 1 sphere, 2 capsule, 3 convex mesh
    Vector3 scale;
    Vector3 bounds;
};
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class ScaleTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTest, ShapesTakeTheTransformScale) {
    const ScaleCase& c = GetParam();
    GameObject& parent = GameObject::Create("Parent");
    // The scale is split, x on the parent and y and z on the child, so a collider that read only
    // its own local scale would fail.
    parent.transform().SetLocalScale({c.scale.x, 1, 1});
    GameObject& go = GameObject::Create("Shape", &parent.transform());
    go.transform().SetLocalScale({1, c.scale.y, c.scale.z});
    Collider* collider = nullptr;
    switch (c.shape) {
    case 0:
        go.AddComponent<BoxCollider>().SetSize({1, 2, 3});
        collider = go.GetComponent<BoxCollider>();
        break;
    case 1:
        collider = &go.AddComponent<SphereCollider>();
        break;
    case 2: {
        CapsuleCollider& capsule = go.AddComponent<CapsuleCollider>();
        // Direction 0 lays the capsule along x. With scale (1, 2, 1) the length stays 3 and the
        // radius doubles from 0.5 to 1, giving bounds of (3, 2, 2).
        capsule.SetDirection(0);
        capsule.SetHeight(3.0f);
        collider = &capsule;
        break;
    }
    default: {
        auto mesh = std::make_shared<Mesh>("Box");
        std::vector<Vector3> v;
        // The three low bits of i pick the sign on x, y and z: i = 5 gives (0.5, -1, 1.5). The
        // corners span 1 x 2 x 3, like the box case.
        for (int i = 0; i < 8; ++i)
            v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.5f : -1.5f});
        mesh->SetVertices(v);
        MeshCollider& m = go.AddComponent<MeshCollider>();
        m.SetSharedMesh(mesh);
        collider = &m;
    }
    }
    const Vector3 size = collider->bounds().size();
    EXPECT_NEAR(size.x, c.bounds.x, 2e-3f);
    EXPECT_NEAR(size.y, c.bounds.y, 2e-3f);
    EXPECT_NEAR(size.z, c.bounds.z, 2e-3f);

    // The simulated shape is the scaled one: a ray stops at its top.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, c.bounds.y * 0.5f, 5e-3f);

    // And scaling again later reshapes it.
    go.transform().SetLocalScale(go.transform().localScale() * 2.0f);
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    // Doubling the child's scale doubles the height. The flattest case, the mesh, goes from a top
    // at 0.5 to one at 1.0, well past the margin.
    EXPECT_GT(hit.point.y, c.bounds.y * 0.5f + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaleTest,
    ::testing::Values(ScaleCase{"Box", 0, {2, 1, 0.5f}, {2, 2, 1.5f}},
                      // Under a non-uniform scale a sphere follows the largest axis.
                      ScaleCase{"Sphere", 1, {1, 3, 2}, {3, 3, 3}},
                      // Radius from the larger cross axis, length from the own axis.
                      ScaleCase{"Capsule", 2, {1, 2, 1}, {3, 2, 2}},
                      ScaleCase{"ConvexMesh", 3, {2, 0.5f, 1}, {2, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
