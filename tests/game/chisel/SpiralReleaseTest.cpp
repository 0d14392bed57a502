// A released spiral collides as the convex hull of the extreme corners its mesh keeps while
// carving: that hull covers the whole ribbon (never beyond it), stays small however long the
// spiral, and the spiral rolls and is stopped as it was with the hull of every vertex.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/chisel/SpiralMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using engine::Vector3;

namespace {

// The spiral template's curve: tight at first, widening by about a shaving per turn.
float RadiusAt(float angle) {
    const float keys[][2] = {{0, 0.22f}, {720, 0.5f}, {2160, 0.98f}, {5040, 1.6f}, {10800, 2.3f}};
    for (int i = 1; i < 5; ++i)
        if (angle <= keys[i][0])
            return engine::Mathf::Lerp(keys[i - 1][1], keys[i][1],
                                       (angle - keys[i - 1][0]) / (keys[i][0] - keys[i - 1][0]));
    return keys[4][1];
}

class SpiralReleaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterGameTypes(engine::TypeRegistry::Instance());
    }

    // A curl of `sections` carving steps of 9 degrees whose depth wanders between 0.1 and 0.3.
    SpiralMesh& Curl(int sections, Vector3 position = Vector3()) {
        engine::GameObject& go = engine::GameObject::Create("Spiral");
        go.transform().SetPosition(position);
        go.AddComponent<engine::MeshFilter>();
        go.AddComponent<engine::MeshRenderer>();
        SpiralMesh& spiral = go.AddComponent<SpiralMesh>();
        for (int i = 0; i < sections; ++i) {
            const float angle = 9.0f * float(i);
            spiral.AddSection(angle, RadiusAt(angle), 1.0f, 0.2f + 0.1f * std::sin(0.37f * i));
        }
        return spiral;
    }

    // Drops the spiral as the chisel releases it: its mass, a jump forward and a roll.
    static engine::Rigidbody& Release(SpiralMesh& spiral, std::shared_ptr<engine::Mesh> hull) {
        engine::GameObject& go = spiral.gameObject();
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetMass(spiral.GetTotalLenght() * 0.2f);
        auto& collider = go.AddComponent<engine::MeshCollider>();
        collider.SetSharedMesh(std::move(hull));
        const float speed = 8.0f, radius = spiral.Sections.back().Radius;
        body.AddForce(Vector3(0.0f, 6.0f, speed + 10.0f), engine::ForceMode::VelocityChange);
        body.AddTorque(Vector3(speed / radius, 0.0f, 0.0f), engine::ForceMode::VelocityChange);
        return body;
    }

    static float Support(const std::vector<Vector3>& points, Vector3 direction) {
        float best = -1e30f;
        for (const Vector3& p : points)
            best = std::max(best, Vector3::Dot(p, direction));
        return best;
    }

    engine::World m_World;
};

TEST_F(SpiralReleaseTest, TheKeptCornersCoverTheRibbonInEveryDirection) {
    // Less than a turn (inner corners matter), a few turns, and a long fat roll.
    for (int sections : {3, 20, 90, 1200}) {
        SpiralMesh& spiral = Curl(sections);
        const std::vector<Vector3> hull = spiral.BuildHullMesh()->vertices();
        EXPECT_LE(hull.size(), size_t(4 * SpiralMesh::kHullSectors + 8)) << sections;
        const float radius = spiral.Sections.back().Radius + spiral.Sections.back().Thickness;
        // Directions spread over the sphere (a Fibonacci lattice).
        for (int i = 0; i < 200; ++i) {
            const float y = 1.0f - 2.0f * (float(i) + 0.5f) / 200.0f;
            const float ring = std::sqrt(1.0f - y * y), phi = 2.39996323f * float(i);
            const Vector3 d(ring * std::cos(phi), y, ring * std::sin(phi));
            const float mesh = Support(spiral.Vertices, d), kept = Support(hull, d);
            EXPECT_LE(kept, mesh + 1e-5f) << sections << " sections, direction " << i;
            EXPECT_GE(kept, mesh - 0.02f * radius) << sections << " sections, direction " << i;
        }
    }
}

TEST_F(SpiralReleaseTest, ItRollsAndHitsAWallAsTheHullOfEveryVertexDid) {
    auto& ground = engine::GameObject::Create("Ground").AddComponent<engine::BoxCollider>();
    ground.SetSize(Vector3(40.0f, 1.0f, 200.0f));
    ground.SetCenter(Vector3(0.0f, -0.5f, 80.0f));
    auto& wall = engine::GameObject::Create("Wall").AddComponent<engine::BoxCollider>();
    wall.SetSize(Vector3(40.0f, 6.0f, 1.0f));
    wall.SetCenter(Vector3(0.0f, 3.0f, 25.0f));

    // Side by side, 10 units apart: the same spiral released both ways.
    SpiralMesh& exact = Curl(400, Vector3(-5.0f, 2.0f, 0.0f));
    SpiralMesh& kept = Curl(400, Vector3(5.0f, 2.0f, 0.0f));
    engine::Rigidbody& exactBody = Release(exact, exact.mesh());
    engine::Rigidbody& keptBody = Release(kept, kept.BuildHullMesh());

    const float radius = exact.Sections.back().Radius;
    float exactTop = 0.0f, keptTop = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        m_World.Frame(1.0f / 60.0f);
        exactTop = std::max(exactTop, exactBody.position().y);
        keptTop = std::max(keptTop, keptBody.position().y);
        if (frame == 45) { // in the air then rolling on: the same path so far
            EXPECT_NEAR(keptBody.position().z, exactBody.position().z, 0.3f);
            EXPECT_NEAR(keptBody.position().y, exactBody.position().y, 0.1f);
            EXPECT_NEAR(keptBody.angularVelocity().x, exactBody.angularVelocity().x, 1.0f);
        }
    }
    EXPECT_NEAR(keptTop, exactTop, 0.05f) << "the same jump";
    for (engine::Rigidbody* body : {&exactBody, &keptBody}) {
        const Vector3 p = body->position();
        EXPECT_LT(p.z, 24.5f) << "stopped by the wall";
        EXPECT_GT(p.z, 10.0f) << "rolled on";
        EXPECT_LT(p.y, radius + 1.0f) << "back on the ground";
    }
    EXPECT_NEAR(keptBody.position().z, exactBody.position().z, 1.0f);
}

} // namespace
