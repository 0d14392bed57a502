// Buoyancy: no force above the water, the push shared by the buoys under water, a body that
// settles with the share of its box asked by ImmersionControl, drag that grows with speed and
// with the physics step, nothing on kinematic or incomplete bodies, and a real spiral released
// over water that bobs at the surface while its speed dies down.
#include "game/environment/Floater.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/chisel/SpiralMesh.h"
#include "game/support/GameTestSupport.h"

#include <algorithm>

namespace {

using engine::Vector3;

class FloaterTest : public gametest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::Time::fixedDeltaTime = 0.02f;
    }
    void TearDown() override {
        engine::Time::fixedDeltaTime = 0.02f;
        GameWorld::TearDown();
    }

    // A box of `size` (a scaled unit cube) at `position`, floating on water at y = 0.
    Floater& Box(Vector3 position, Vector3 size, float mass = 1.0f, bool withBody = true) {
        auto& object = engine::GameObject::Create("Box");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(size);
        object.AddComponent<engine::MeshFilter>().sharedMesh =
            engine::Primitives::Shared(engine::PrimitiveType::Cube);
        object.AddComponent<engine::MeshRenderer>();
        object.AddComponent<engine::BoxCollider>();
        if (withBody) object.AddComponent<engine::Rigidbody>().SetMass(mass);
        auto& floater = object.AddComponent<Floater>();
        floater.Level = 0.0f;
        return floater;
    }

    static engine::Rigidbody& Body(Floater& f) { return *f.GetComponent<engine::Rigidbody>(); }

    // Runs physics steps one at a time (frames of exactly one step).
    void Steps(int count) { Frames(count, engine::Time::fixedDeltaTime); }
};

TEST_F(FloaterTest, ABodyAboveTheWaterFallsFreely) {
    Floater& floater = Box(Vector3(0, 10, 0), Vector3(1, 1, 1));
    Steps(10);
    EXPECT_EQ(floater.Buoys.size(), 8u);
    EXPECT_TRUE(floater.IsBuoyInit);
    for (const Floater::Buoy& b : floater.Buoys)
        EXPECT_FALSE(b.InWater);
    EXPECT_FLOAT_EQ(floater.ImmersionRate, 0.0f);
    EXPECT_FLOAT_EQ(floater.ArchimedesPush, 0.0f);
    EXPECT_NEAR(Body(floater).velocity().y, -9.81f * 10 * 0.02f, 0.01f);
}

TEST_F(FloaterTest, AFlatBodyWithItsLowerCornersUnderWaterSharesThePushByFour) {
    Floater& floater = Box(Vector3(0, 0, 0), Vector3(2, 0.5f, 2));
    Steps(2); // the parts are found when it starts, after the first step of its frame
    ASSERT_EQ(floater.Buoys.size(), 8u);
    int inWater = 0;
    for (const Floater::Buoy& b : floater.Buoys) {
        if (!b.InWater) continue;
        ++inWater;
        EXPECT_NEAR(b.ForceFactor, 0.25f, 1e-4f);
        EXPECT_NEAR(b.Depth, -0.25f, 0.01f);
        EXPECT_FLOAT_EQ(b.Speed.y, 0.0f) << "the first speeds are zero";
    }
    EXPECT_EQ(inWater, 4);
    EXPECT_NEAR(floater.ImmersionRate, 0.5f, 0.01f);
    EXPECT_NEAR(floater.VolumeTotal, 2.0f, 1e-3f);
    EXPECT_NEAR(floater.ArchimedesPush, 1.0f * 2.0f * 9.81f, 0.5f); // half of 2 at density 2
}

TEST_F(FloaterTest, ImmersionControlSettlesTheBodyWithThatShareUnderWater) {
    struct Case {
        float control;
        float mass;
    };
    for (Case c : {Case{0.5f, 3.0f}, {0.25f, 0.4f}, {0.8f, 12.0f}}) {
        SCOPED_TRACE(c.control);
        Floater& floater = Box(Vector3(0, 1.5f, 0), Vector3(1, 1, 1), c.mass);
        floater.ImmersionControl = c.control;
        Steps(800);
        EXPECT_NEAR(floater.ImmersionRate, c.control, 0.05f);
        EXPECT_LT(Body(floater).velocity().magnitude(), 0.05f);
        engine::DestroyImmediate(floater.gameObject());
    }
}

TEST_F(FloaterTest, DragBrakesLinearlyAndQuadraticallyAndGrowsWithTheStep) {
    // The speed lost in the first 0.2 s by a submerged body moving sideways at 5 units a second.
    auto lost = [&](float high, float step) {
        engine::Time::fixedDeltaTime = step;
        Floater& floater = Box(Vector3(0, -5, 0), Vector3(1, 1, 1), 10.0f);
        floater.HighViscosity = high;
        Body(floater).SetUseGravity(false);
        Steps(2);
        Body(floater).SetVelocity(Vector3(5, 0, 0));
        Steps(static_cast<int>(0.2f / step + 0.5f));
        const float result = 5.0f - Body(floater).velocity().x;
        engine::DestroyImmediate(floater.gameObject());
        return result;
    };
    const float linearOnly = lost(0.0f, 0.02f);
    const float both = lost(100.0f, 0.02f);
    const float longerStep = lost(100.0f, 0.04f);
    EXPECT_GT(linearOnly, 0.1f);
    EXPECT_GT(both, linearOnly * 1.05f) << "the square of the speed brakes too";
    EXPECT_GT(longerStep, both * 1.3f) << "displacements per step grow with the step";
}

TEST_F(FloaterTest, NothingActsOnAKinematicBody) {
    Floater& floater = Box(Vector3(0, -0.2f, 0), Vector3(1, 1, 1));
    Body(floater).SetIsKinematic(true);
    Steps(20);
    EXPECT_TRUE(floater.Buoys.empty());
    EXPECT_FALSE(floater.IsBuoyInit);
    EXPECT_FLOAT_EQ(floater.transform().position().y, -0.2f);
    // Released (a spiral dropped by the chisel), it floats from the next step on.
    Body(floater).SetIsKinematic(false);
    Steps(1);
    EXPECT_TRUE(floater.IsBuoyInit);
    EXPECT_GT(floater.ArchimedesPush, 0.0f);
}

TEST_F(FloaterTest, ABodyWithoutRigidbodyStaysInertUntilItGetsOne) {
    Floater& floater = Box(Vector3(0, -0.2f, 0), Vector3(1, 1, 1), 1.0f, false);
    Steps(5);
    EXPECT_TRUE(floater.Buoys.empty());
    floater.gameObject().AddComponent<engine::Rigidbody>();
    Steps(1); // found this step, acts from the next
    EXPECT_TRUE(floater.Buoys.empty());
    Steps(1);
    EXPECT_EQ(floater.Buoys.size(), 8u);
}

// A spiral curled by the chisel: the real template, sections as the chisel adds them, then
// released as the chisel releases it (body, convex collider, jump and roll).
class SpiralOnWater : public gametest::GameWorld {};

TEST_F(SpiralOnWater, AReleasedSpiralBobsAtTheSurfaceAndSlowsDown) {
    engine::GameObject* source = engine::Resources::LoadTemplate("templates/chisel/Spiral");
    ASSERT_NE(source, nullptr);
    engine::GameObject& spiral = engine::Instantiate(*source);
    Floater* floater = spiral.GetComponent<Floater>();
    SpiralMesh* mesh = spiral.GetComponent<SpiralMesh>();
    ASSERT_TRUE(floater && mesh);
    for (float angle = 0.0f; angle <= 900.0f; angle += 9.0f)
        mesh->AddSection(angle, 0.22f + angle * 0.0004f, 1.5f, 0.06f);
    spiral.transform().SetPosition(Vector3(-12.0f, 0.5f, 0.0f));
    Frames(1);

    auto& body = spiral.AddComponent<engine::Rigidbody>();
    body.SetMass(mesh->GetTotalLenght() * 0.2f);
    auto& collider = spiral.AddComponent<engine::MeshCollider>();
    collider.SetConvex(true);
    collider.SetSharedMesh(mesh->mesh());
    body.AddForce(Vector3(0, 6, 20), engine::ForceMode::VelocityChange);
    body.AddTorque(Vector3(10.0f / 0.6f, 0, 0), engine::ForceMode::VelocityChange);

    const float level = floater->Level;
    std::vector<float> centres, speeds;
    float lowestTop = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frames(1);
        const engine::Bounds box = spiral.GetComponent<engine::MeshRenderer>()->bounds();
        centres.push_back(box.center.y);
        speeds.push_back(body.velocity().magnitude());
        if (frame > 60 * 2) lowestTop = std::min(lowestTop, box.max().y);
        highest = std::max(highest, box.center.y);
    }
    const engine::Bounds box = spiral.GetComponent<engine::MeshRenderer>()->bounds();
    // From 4 s on the surface always crosses the curl's box, close to the share asked.
    for (size_t i = 60 * 4; i < centres.size(); ++i)
        ASSERT_NEAR(centres[i], level + (0.5f - floater->ImmersionControl) * 2 * box.extents.y,
                    0.5f * box.extents.y)
            << "at frame " << i;
    EXPECT_GT(lowestTop, level) << "never sinks";
    EXPECT_LT(highest, 3.0f) << "never flies off";
    auto meanSpeed = [&](int from, int to) {
        float s = 0;
        for (int i = from; i < to; ++i)
            s += speeds[i];
        return s / (to - from);
    };
    EXPECT_LT(meanSpeed(60 * 6, 60 * 8), 0.5f * meanSpeed(60 * 1, 60 * 3));
    EXPECT_LT(meanSpeed(60 * 10, 60 * 12), 0.05f) << "it comes to rest on the water";
}

} // namespace
