/*
 * Checks colliders built from the convex hull of a mesh: how they roll, how they follow changes to
 * the mesh and what mass properties they give a body. The helpers make bare vertex sets without
 * triangles, which is enough because only the hull of the points matters. A mesh is shared between
 * the test and the collider, so a test can edit it later and see whether the collision shape
 * follows.
 */
#include "PhysicsFixture.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <memory>

using namespace engine;
using test::PhysicsTest;

namespace {

using MeshColliderTest = PhysicsTest;

// A wheel built the way the game builds its spirals: a ring of vertices around the x axis.
std::shared_ptr<Mesh> Wheel(float radius, float halfWidth, int sides) {
    // Each side adds one vertex on either face, so 32 sides give 64 vertices. The angle stops one
    // side short of the full turn, which keeps the first pair from being repeated.
    std::vector<Vector3> vertices;
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * Mathf::PI * i / sides;
        const float y = radius * std::cos(a), z = radius * std::sin(a);
        vertices.push_back({-halfWidth, y, z});
        vertices.push_back({halfWidth, y, z});
    }
    auto mesh = std::make_shared<Mesh>("Wheel");
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

std::vector<Vector3> Cube(float half) {
    std::vector<Vector3> v;
    // The three low bits of i pick the signs of x, y and z: i = 5 is binary 101 and gives (+half,
    // -half, +half).
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    return v;
}

// One way to start the wheel.
struct RollCase {
    const char* name;
    float spin;  // initial angular velocity about +x, rad/s
    float speed; // initial forward speed, m/s
};
void PrintTo(const RollCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelTest : public PhysicsTest, public ::testing::WithParamInterface<RollCase> {};

// The wheel starts at z = -20 on ground that reaches from -30 to 30, which leaves plenty of room
// to roll for 1.5 s.
TEST_P(WheelTest, ConvexHullOfARunTimeMeshRollsLikeAWheel) {
    const RollCase& c = GetParam();
    constexpr float r = 0.5f;
    Ground(0.0f, {10, 1, 60});
    GameObject& go = GameObject::Create("Wheel");
    go.transform().SetPosition({0, r + 0.01f, -20});
    go.AddComponent<MeshCollider>().SetSharedMesh(Wheel(r, 0.15f, 32));
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    // The limit has to lie above the largest starting spin, 12 rad/s, or that spin would be cut.
    rb.SetMaxAngularVelocity(50.0f);
    world.Frame(0.0f);
    // VelocityChange applies the numbers as velocities whatever the mass, so the hull's inertia
    // does not alter the start.
    rb.AddTorque({c.spin, 0, 0}, ForceMode::VelocityChange);
    rb.AddForce({0, 0, c.speed}, ForceMode::VelocityChange);

    Run(1.5f);
    const Vector3 v = rb.velocity();
    const Vector3 w = rb.angularVelocity();
    EXPECT_GT(v.z, 0.5f) << "it rolls forward";
    EXPECT_GT(w.x, 1.0f);
    // A 32-sided rim bumps a little from face to face; on the whole it rolls without slipping.
    EXPECT_NEAR(v.z, w.x * r, 0.08f * v.z) << "v = w r";
    EXPECT_LT(std::abs(w.y) + std::abs(w.z), 0.25f * w.x) << "it turns about its axle";
    EXPECT_NEAR(go.transform().position().y, r, 0.02f) << "on its rim, not on a corner";
    EXPECT_NEAR(go.transform().position().x, 0.0f, 0.1f) << "straight ahead";
    EXPECT_GT(std::abs(go.transform().right().x), 0.995f) << "its axle stays level";
    // The distance must be at least what half the final speed covers in 1.5 s: a final 2 m/s asks
    // for 1.5 m.
    EXPECT_GT(go.transform().position().z, -20.0f + 1.5f * 0.5f * v.z);
}

// In the first case friction has to turn spin into travel; the second already rolls without
// slipping, as 8 rad/s times 0.5 m is 4 m/s.
INSTANTIATE_TEST_SUITE_P(Starts, WheelTest,
                         ::testing::Values(RollCase{"SpunFromRest", 12.0f, 0.0f},
                                           RollCase{"ReleasedRolling", 8.0f, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ball's resting height shows which hull is in use: it is the block's half size plus the
// ball's radius, so 0.5 + 0.5 = 1 at first, then 1 + 0.5 = 1.5 and finally 0.25 + 0.5 = 0.75.
TEST_F(MeshColliderTest, HullIsRebuiltWhenTheMeshChanges) {
    auto mesh = std::make_shared<Mesh>("Block");
    mesh->SetVertices(Cube(0.5f));
    GameObject& block = GameObject::Create("Block");
    MeshCollider& collider = block.AddComponent<MeshCollider>();
    collider.SetSharedMesh(mesh);
    Rigidbody& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    Run(2.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(collider.bounds().size().y, 1.0f, 1e-3f);

    // The new top face is at y = 1, level with the resting ball's centre, so the ball must also be
    // pushed out of the block.
    mesh->SetVertices(Cube(1.0f)); // the block grows under the ball
    Run(2.0f);
    EXPECT_NEAR(collider.bounds().size().y, 2.0f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.02f);

    // Vertices moved in place keep the array; the bounds still tell.
    std::vector<Vector3> smaller = Cube(0.25f);
    mesh->SetVertices(smaller.data(), 0, smaller.size());
    mesh->RecalculateBounds();
    Run(2.0f);
    EXPECT_NEAR(collider.bounds().size().y, 0.5f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.02f);
}

TEST_F(MeshColliderTest, MassFollowsTheHullVolume) {
    // Two cubes side by side in one mesh: the hull is a 2 x 1 x 1 box off the origin.
    std::vector<Vector3> v = Cube(0.5f);
    for (Vector3 p : Cube(0.5f))
        v.push_back(p + Vector3(1, 0, 0));
    auto mesh = std::make_shared<Mesh>("Bar");
    mesh->SetVertices(v);
    GameObject& go = GameObject::Create("Bar");
    go.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(2.0f);
    // The hull reaches from x = -0.5 to 1.5, so its centre is at 0.5, not at the object's origin.
    EXPECT_NEAR((rb.centerOfMass() - Vector3(0.5f, 0, 0)).magnitude(), 0.0f, 1e-4f);
    // A 2 x 1 x 1 box of 2 kg: (1 + 1) / 12 * 2 about its long axis, (4 + 1) / 12 * 2 across.
    const Vector3 inertia = rb.inertiaTensor();
    EXPECT_NEAR(inertia.x, 2.0f / 6.0f, 1e-3f);
    EXPECT_NEAR(inertia.y, 10.0f / 12.0f, 1e-3f);
    EXPECT_NEAR(inertia.z, 10.0f / 12.0f, 1e-3f);
}

// The ball falls through the collider's place, first with no mesh set and then with one that has
// no vertices. A second of free fall from y = 1 ends near -4.
TEST_F(MeshColliderTest, EmptyOrMissingMeshCollidesWithNothing) {
    GameObject& go = GameObject::Create("Nothing");
    MeshCollider& collider = go.AddComponent<MeshCollider>();
    Rigidbody& ball = Ball("Ball", {0, 1, 0}, 0.25f);
    Run(0.5f);
    collider.SetSharedMesh(std::make_shared<Mesh>("Empty"));
    Run(0.5f);
    EXPECT_LT(ball.transform().position().y, -0.5f);
}

} // namespace
