#include "PhysicsFixture.h"

#include "engine/core/GameObject.h"

using namespace engine;

namespace {

struct Sample {
    Vector3 projectile;
    Vector3 slider;
    Quaternion tumbler;
    Vector3 pile[6];
};

// A small scene run in a world of its own: a thrown ball, a box sliding to a stop, a tumbling
// box and a pile of balls and boxes. Sampled after `gameSeconds`.
Sample RunScene(float timeScale, float fixedStep, float gameSeconds) {
    World world;
    RegisterEngineTypes();
    Time::timeScale = timeScale;
    Time::fixedDeltaTime = fixedStep;
    auto box = [](const char* name, Vector3 at, Vector3 size, bool dynamic) -> GameObject& {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        go.AddComponent<BoxCollider>().SetSize(size);
        if (dynamic) go.AddComponent<Rigidbody>();
        return go;
    };
    box("Ground", {0, -0.5f, 0}, {40, 1, 40}, false);
    GameObject& ball = GameObject::Create("Projectile");
    ball.transform().SetPosition({-5, 1, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    Rigidbody& ballBody = ball.AddComponent<Rigidbody>();
    GameObject& slider = box("Slider", {0, 0.5f, 5}, {1, 1, 1}, true);
    GameObject& tumbler = box("Tumbler", {5, 2, 0}, {1, 0.5f, 2}, true);
    GameObject* pile[6];
    for (int i = 0; i < 6; ++i) {
        const Vector3 at(-8.0f + 0.3f * (i % 2), 0.6f + 1.1f * i, 8.0f + 0.2f * (i % 3));
        if (i % 2) {
            pile[i] = &box("PileBox", at, {1, 1, 1}, true);
        } else {
            pile[i] = &GameObject::Create("PileBall");
            pile[i]->transform().SetPosition(at);
            pile[i]->AddComponent<SphereCollider>();
            pile[i]->AddComponent<Rigidbody>();
        }
    }
    world.Frame(0.0f);
    ballBody.AddForce({2, 5, 0}, ForceMode::VelocityChange);
    slider.GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    tumbler.GetComponent<Rigidbody>()->AddTorque({2, 1, 3}, ForceMode::VelocityChange);

    while (Time::fixedTime < gameSeconds - 1e-6)
        world.Frame(1.0f / 60.0f);
    Sample s{ball.transform().position(),
             slider.transform().position(),
             tumbler.transform().rotation(),
             {}};
    for (int i = 0; i < 6; ++i)
        s.pile[i] = pile[i]->transform().position();
    return s;
}

TEST(Simulation, SameInputsGiveTheSameTrajectories) {
    const Sample a = RunScene(1.0f, 0.02f, 3.0f);
    const Sample b = RunScene(1.0f, 0.02f, 3.0f);
    EXPECT_EQ(a.projectile, b.projectile);
    EXPECT_EQ(a.slider, b.slider);
    EXPECT_EQ(a.tumbler, b.tumbler);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a.pile[i], b.pile[i]) << "pile " << i;
}

TEST(Simulation, HalvingTheFixedStepWithTheTimeScaleKeepsTrajectories) {
    // Slow motion: half the time scale and half the step, so that steps keep pace with frames.
    const Sample normal = RunScene(1.0f, 0.02f, 0.8f);
    const Sample slow = RunScene(0.5f, 0.01f, 0.8f);
    // Thrown at (2, 5) from 1 m: after 0.8 s it is at x = -3.4 and y = 1 + 4 - 3.14 = 1.86.
    EXPECT_NEAR(normal.projectile.x, -3.4f, 1e-3f);
    EXPECT_NEAR(slow.projectile.x, -3.4f, 1e-3f);
    EXPECT_NEAR(normal.projectile.y, 1.86f, 0.1f);
    EXPECT_NEAR(slow.projectile.y, normal.projectile.y, 0.06f);
    // Sliding at 3 m/s against friction 0.6, the box stops after 0.76 m.
    EXPECT_NEAR(normal.slider.x, 0.76f, 0.06f);
    EXPECT_NEAR(slow.slider.x, normal.slider.x, 0.03f);
    EXPECT_NEAR(slow.slider.y, normal.slider.y, 0.01f);
}

} // namespace
