// The small continuous components: Rotate turns by its rate, ConstantAcceleration pushes
// whatever the mass, TextureAutoScroller goes by the physics step, MoveTextureScript works on
// its own material copy and wraps its offset, SquareLineScript grows a rectangle and goes once
// it has faded.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "game/environment/ConstantAcceleration.h"
#include "game/environment/MoveTextureScript.h"
#include "game/environment/Rotate.h"
#include "game/environment/SquareLineScript.h"
#include "game/environment/TextureAutoScroller.h"
#include "game/support/GameTestSupport.h"

namespace {

using engine::Vector3;

// Sets up one component per test on a bare object, lets simulated time pass through Frames or
// Seconds, and checks the resulting transform, velocity, texture offset or line. Values are chosen
// so that a likely wrong rule, such as world axes instead of own axes or force instead of
// acceleration, would give a clearly different number. Fields are set before time first runs,
// because the components take up their settings once frames begin.
class AnimatedComponentsTest : public gametest::GameWorld {};

TEST_F(AnimatedComponentsTest, RotateTurnsByItsRateTimesSpeedAboutItsOwnAxes) {
    auto& object = engine::GameObject::Create("Sails");
    object.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto& rotate = object.AddComponent<Rotate>();
    rotate.eulerAngles = Vector3(0, 0, 30);
    rotate.speed = 2.0f;
    // 30 degrees per second times speed 2 turns the object 60 degrees in this second.
    Seconds(1.0f);
    // About its own z, which the yaw has turned onto world x.
    const Vector3 up = object.transform().up();
    // Up tilts to y = 0.5 and z = 0.866 in size. A turn about world z would instead have tipped it
    // along x and left z at 0. The sign of z is left open.
    EXPECT_NEAR(up.y, std::cos(60.0f * engine::Mathf::Deg2Rad), 0.01f);
    EXPECT_NEAR(std::abs(up.z), std::sin(60.0f * engine::Mathf::Deg2Rad), 0.01f);
}

TEST_F(AnimatedComponentsTest, ConstantAccelerationIgnoresTheMassAndFollowsTheBodyAxes) {
    std::vector<float> speeds;
    // The masses differ by a factor of 40. Were the push a plain force, the forward speed of 3
    // would come out as 6 for mass 0.5 and 0.15 for mass 20.
    for (float mass : {0.5f, 20.0f}) {
        auto& object = engine::GameObject::Create("Spiral");
        object.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        object.AddComponent<engine::BoxCollider>();
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        // Gravity would add its own speed to y and hide the 2 expected there.
        body.SetUseGravity(false);
        auto& push = object.AddComponent<ConstantAcceleration>();
        push.Acceleration = Vector3(0, 2, 0);
        push.RelativeAcceleration = Vector3(0, 0, 3); // body forward is world +x
        Seconds(1.0f);
        EXPECT_NEAR(body.velocity().y, 2.0f, 0.1f);
        EXPECT_NEAR(body.velocity().x, 3.0f, 0.1f);
        EXPECT_NEAR(body.velocity().z, 0.0f, 0.05f);
        speeds.push_back(body.velocity().x);
    }
    EXPECT_NEAR(speeds[0], speeds[1], 1e-3f);
}

TEST_F(AnimatedComponentsTest, TextureAutoScrollerMovesByThePhysicsStepEachFrame) {
    auto& object = engine::GameObject::Create("Stripe");
    auto& image = object.AddComponent<engine::ui::RawImage>();
    auto& scroller = object.AddComponent<TextureAutoScroller>();
    scroller.m_ScrollSpeed = 0.5f;
    engine::Time::fixedDeltaTime = 0.02f;
    // Ten frames give 10 x 0.5 x 0.02 = 0.1. Scrolling by frame time would give 0.25, and so would
    // one move per physics step, as 25 steps of 0.02 fit into this half second.
    Frames(10, 0.05f); // slow frames: the scroll does not care
    EXPECT_NEAR(image.uvRect.x, 10 * 0.5f * 0.02f, 1e-5f);
}

TEST_F(AnimatedComponentsTest, MoveTextureScriptStretchesItsOwnCopyAndWrapsTheOffset) {
    auto shared = std::make_shared<engine::Material>("Lit");
    shared->SetTextureScale(2.0f, 0.5f);
    auto& object = engine::GameObject::Create("Belt");
    object.AddComponent<engine::MeshFilter>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.materials = {shared};
    auto& mover = object.AddComponent<MoveTextureScript>();
    mover.Tiling = 4.0f;
    // The component makes its material copy once frames run, so MaterialCopy is checked only after
    // this one.
    Frames(1);
    ASSERT_NE(mover.MaterialCopy, nullptr);
    EXPECT_EQ(renderer.sharedMaterial(), mover.MaterialCopy);
    // InitTiling keeps the scale from before the stretch: 0.5 stays here while the copy gets 0.5 x
    // 4 = 2. In the _ST vector, y is the vertical scale and w the vertical offset.
    EXPECT_EQ(mover.InitTiling.y, 0.5f);
    EXPECT_EQ(mover.MaterialCopy->GetVector("_MainTex_ST").y, 2.0f);
    EXPECT_EQ(shared->GetVector("_MainTex_ST").y, 0.5f) << "the shared asset is untouched";
    // The distance is multiplied by the initial tiling, not the stretched one, which would give
    // 300.
    mover.MoveTexture(150.0f); // 0.5 x 150 = 75
    EXPECT_FLOAT_EQ(mover.MaterialCopy->GetVector("_MainTex_ST").w, 75.0f);
    // Offsets add up: 75 + 0.5 x 60 = 105, and 100 is taken off at the wrap.
    mover.MoveTexture(60.0f); // 105 wraps to 5
    EXPECT_FLOAT_EQ(mover.MaterialCopy->GetVector("_MainTex_ST").w, 5.0f);
}

TEST_F(AnimatedComponentsTest, SquareLineGrowsAroundItsShapeFadesAndGoes) {
    auto& object = engine::GameObject::Create("Outline");
    auto& line = object.AddComponent<engine::LineRenderer>();
    auto& square = object.AddComponent<SquareLineScript>();
    square.Line = &line;
    square.Shape = engine::Vector2(1.0f, 0.5f);
    square.ScaleInit = 0.0f;
    square.ScaleCible = 0.4f;
    square.Retard = 0.1f;
    square.TransparencyRetard = 0.5f;
    square.SmoothTimeTransparency = 0.2f;
    // The reference turns false once the object is destroyed, so it can be tested at the end, when
    // using object itself would no longer be valid.
    engine::Ref<engine::GameObject> alive = &object;
    Frames(3);
    EXPECT_EQ(line.positionCount(), 0) << "nothing before Retard";
    ASSERT_NE(square.LineMaterial, nullptr);
    // Long enough to pass Retard at 0.1 s, yet short of TransparencyRetard at 0.5 s, so the line
    // is growing but has not begun to fade.
    Seconds(0.4f);
    ASSERT_EQ(line.positionCount(), 4);
    // Read from the component, so the corners are checked against whatever size the growth has
    // reached, without assuming its curve.
    const float s = square.Scale;
    EXPECT_GT(s, 0.0f);
    // Shape holds half extents, and the scale is added to each rather than multiplied: at s = 0.2
    // the corners would lie at 1.2 and 0.7.
    const Vector3 corners[4] = {
        {-1 - s, -0.5f - s, 0}, {-1 - s, 0.5f + s, 0}, {1 + s, 0.5f + s, 0}, {1 + s, -0.5f - s, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(line.positions[i].x, corners[i].x, 1e-5f) << i;
        EXPECT_NEAR(line.positions[i].y, corners[i].y, 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(line.startColor.a, 1.0f) << "opaque until TransparencyRetard";
    // Leaves ample time for the fade, which starts at 0.5 s and is smoothed over 0.2 s.
    Seconds(3.0f);
    EXPECT_FALSE(alive) << "destroyed once nearly transparent";
}

} // namespace
