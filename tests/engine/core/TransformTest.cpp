/*
 * Checks how a child's world placement follows from its parent's, what reparenting does to it, and
 * how objects are found by path and ordered among siblings. Every test declares a World before it
 * creates objects; Create takes no world as an argument, so keep that order.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPlacementComposesDownTheHierarchyAndFollowsChanges) {
    World world;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0)); // +z turns to +x
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0)
    // and moves by 10 to (12, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    uint64_t before = child.transform().version();
    parent.transform().SetLocalPosition({0, 5, 0});
    // Only the parent was written to, yet the child's version must grow, or code comparing
    // versions would miss the move.
    EXPECT_GT(child.transform().version(), before);
    ExpectNear(child.transform().position(), {2, 5, 0});
    ExpectNear(child.transform().InverseTransformPoint({2, 5, 0}), {0, 0, 0});
}

TEST(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    World world;
    GameObject& a = GameObject::Create("A");
    a.transform().SetPosition({0, 0, 5});
    GameObject& b = GameObject::Create("B");
    b.transform().SetPosition({1, 2, 3});
    b.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {1, 2, 3});
    // The local value is recomputed against the parent at z = 5, so 3 - 5 gives -2.
    ExpectNear(b.transform().localPosition(), {1, 2, -2});
    ExpectNear(b.transform().eulerAngles(), {0, 45, 0});

    GameObject& c = GameObject::Create("C");
    c.transform().SetLocalPosition({1, 1, 1});
    c.transform().SetParent(&a.transform(), false);
    ExpectNear(c.transform().position(), {1, 1, 6});

    // A parent cannot go under its own descendant.
    a.transform().SetParent(&b.transform());
    // The refused call leaves A at the root.
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST(TransformTest, FindByPathSiblingOrderAndEulerReadBack) {
    World world;
    GameObject& root = GameObject::Create("Root");
    GameObject& x = GameObject::Create("X", &root.transform());
    GameObject& y = GameObject::Create("Y", &root.transform());
    GameObject& deep = GameObject::Create("Deep", &y.transform());
    deep.SetActive(false);
    EXPECT_EQ(root.transform().Find("Y/Deep"), &deep.transform()); // inactive ones too
    EXPECT_EQ(root.transform().Find("Y/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/Y/Deep"), nullptr); // Find sees only active objects
    EXPECT_EQ(GameObject::Find("Y"), &y);
    y.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &y.transform());
    // Moving Y to the front pushes X from 0 to 1.
    EXPECT_EQ(x.transform().GetSiblingIndex(), 1);

    // Angles read back within one turn: -30 + 360 is 330 and 370 - 360 is 10.
    x.transform().SetLocalEulerAngles({-30, 370, 0});
    ExpectNear(x.transform().localEulerAngles(), {330, 10, 0});
}

} // namespace
