// The boot's small helpers: a body that never sleeps and an object that keeps its orientation.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/LockOrientation.h"
#include "game/flow/NeverSleep.h"
#include "game/support/GameTestSupport.h"

#include <gtest/gtest.h>

namespace {

using SmallComponents = gametest::GameWorld;

// Both tests add a component, let frames run, and then check the lasting effect: whether it is
// still attached, whether its body is awake, or which way its object faces in the world.
TEST_F(SmallComponents, NeverSleepWakesItsBodyAndLeavesObjectsWithout) {
    engine::GameObject& plain = engine::GameObject::Create("Plain");
    plain.AddComponent<NeverSleep>();
    Frames(1);
    EXPECT_EQ(plain.GetComponent<NeverSleep>(), nullptr) << "removed without a rigid body";

    engine::GameObject& box = engine::GameObject::Create("Box");
    box.AddComponent<engine::BoxCollider>();
    engine::Rigidbody& body = box.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    box.AddComponent<NeverSleep>();
    Frames(1);
    // The body is put to sleep by hand and the assertion confirms it, so finding it awake two
    // frames later shows that something in those frames woke it. Without the assertion, a body
    // that never slept would pass as well.
    body.Sleep();
    ASSERT_TRUE(body.IsSleeping());
    Frames(2);
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(SmallComponents, LockOrientationKeepsTheWorldOrientationUnderATurningParent) {
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    engine::GameObject& child = engine::GameObject::Create("Child", &parent.transform());
    child.transform().SetEulerAngles({0, 30, 0});
    child.AddComponent<LockOrientation>();
    // The parent turns only after the lock is in place. A plain child would be carried along by
    // these 75 degrees.
    parent.transform().SetEulerAngles({0, 0, 75});
    Frames(1);
    const engine::Quaternion expected = engine::Quaternion::Euler({0, 30, 0});
    EXPECT_LT(engine::Quaternion::Angle(child.transform().rotation(), expected), 0.05f);
}

} // namespace
