/*
 * Drives ParticleSystem by hand and checks its emission, lifetimes, hierarchy, shapes, random
 * values and drawn result. Most tests take a quiet system from Make, set only the fields they
 * need, then call Play or Emit and advance time in fixed steps, which makes particle counts exact.
 * Emit adds particles at once, without Play and without time passing. The last test renders a
 * scene and compares the centre pixel as one particle ages.
 */
#include "SceneFixture.h"

#include "engine/render/ParticleSystem.h"

#include <cmath>

using namespace engine;
using rendertest::SceneFixture;

namespace {

// Cosine of 30 degrees, the cone angle set in the shape test.
constexpr float kCos30 = 0.8660254f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // A new system on an active object starts playing by itself, so it is stopped and emptied
    // before its settings change. With no rate, no speed and a life of five seconds, particles
    // appear only when a test asks for them and stay long enough to be counted.
    ParticleSystem& Make(const char* name = "Effect", Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.Stop(false);
        ps.Clear(false);
        ps.rateOverTime = 0.0f;
        ps.startLifetime = MinMaxCurve(5.0f);
        ps.startSpeed = MinMaxCurve(0.0f);
        return ps;
    }
    // Takes whole steps until the time is covered: one second is four steps of 0.25. The small
    // margin keeps rounding in the sum from adding an extra step.
    static void Run(ParticleSystem& ps, float seconds, float step = 0.25f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            ps.Simulate(step);
    }
    World world;
};

} // namespace

TEST_F(ParticleSystemTest, BurstsAndRateOverTime) {
    ParticleSystem& ps = Make();
    ps.rateOverTime = 10.0f;
    ps.bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 2, 3, 0.25f}}; // 5 at 0; 2 at 0.5, 0.75 and 1.0
    ps.duration = 4.0f;
    ps.Play();
    Run(ps, 1.0f);
    // Five from the first burst, two each at 0.5 and 0.75, and ten from the rate over one second
    // make 19.
    EXPECT_EQ(ps.particleCount(), 5 + 2 + 2 + 10); // the burst at 1.0 is in the next step
    ps.Simulate(0.25f);
    // At 1.25 seconds the third repeat has fired, and the rate has produced 12.5 particles, of
    // which 12 are out; the half waits for a later step.
    EXPECT_EQ(ps.particleCount(), 5 + 6 + 12 + 0);
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsCycle) {
    ParticleSystem& ps = Make();
    ps.duration = 1.0f;
    ps.bursts = {{0.0f, 3, 1, 0.0f}};
    ps.Play();
    Run(ps, 2.5f);
    EXPECT_EQ(ps.particleCount(), 9); // cycles starting at 0, 1 and 2
    EXPECT_NEAR(ps.time(), 0.5f, 1e-5f);
    // Turning looping off halfway through a cycle lets that cycle finish and starts no other. The
    // oldest particles are then 3.5 seconds old, within their five.
    ps.looping = false;
    Run(ps, 1.0f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsPlaying()); // its particles still live
}

TEST_F(ParticleSystemTest, OneShotEndsWhenItsParticlesDie) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 1.0f;
    ps.rateOverTime = 8.0f;
    ps.startLifetime = MinMaxCurve(0.5f);
    ps.Play();
    Run(ps, 1.0f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    // Nothing is born after one second and each particle lives half a second, so by 1.5 seconds
    // the last one is gone. Only then does the system count as stopped.
    Run(ps, 0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, StopClearEmitAndTheCap) {
    ParticleSystem& ps = Make();
    ps.rateOverTime = 20.0f;
    ps.maxParticles = 12;
    ps.Play();
    Run(ps, 1.0f);
    // The rate alone would give 20 particles in this second, and none has died yet, so the cap
    // sets the count.
    EXPECT_EQ(ps.particleCount(), 12);
    ps.Stop();
    ps.Clear();
    EXPECT_TRUE(ps.isStopped());
    Run(ps, 1.0f);
    EXPECT_EQ(ps.particleCount(), 0); // stopped: no emission
    // Emit works on a stopped system: its particles make it count as playing, but emission stays
    // off.
    ps.Emit(4);
    EXPECT_EQ(ps.particleCount(), 4);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FALSE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, ChildrenPlayAndStopWithTheirParent) {
    ParticleSystem& parent = Make("Explosion");
    ParticleSystem& child = Make("Sparks", &parent.transform());
    ParticleSystem& grandchild = Make("Smoke", &child.transform());
    parent.Play();
    EXPECT_TRUE(child.isEmitting());
    EXPECT_TRUE(grandchild.isEmitting());
    parent.Stop();
    EXPECT_FALSE(child.isEmitting());
    EXPECT_FALSE(grandchild.isEmitting());
    // With false the call stays on this system and leaves its children stopped; by default Play
    // and Stop reach all the way down to the grandchild.
    parent.Play(false);
    EXPECT_TRUE(parent.isEmitting());
    EXPECT_FALSE(child.isEmitting());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject& go = GameObject::Create("Auto");
    go.SetActive(false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps.IsPlaying());
    go.SetActive(true);
    EXPECT_TRUE(ps.isEmitting());
    ParticleSystem& quiet = GameObject::Create("Quiet").AddComponent<ParticleSystem>();
    // This object was active when the component was added, so the system has already started. It
    // must be stopped before the object is switched off and on, or the last check could not tell
    // an old start from a new one.
    quiet.Stop(false);
    quiet.playOnAwake = false;
    quiet.gameObject().SetActive(false);
    quiet.gameObject().SetActive(true);
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
    // In this test the name refers to a particle system and hides the fixture's World member.
    ParticleSystem& world = Make("World");
    world.simulationSpace = ParticleSystemSimulationSpace::World;
    world.gravityModifier = 1.0f;
    world.shape.enabled = false;
    world.Emit(1);
    Run(world, 1.0f);
    EXPECT_NEAR(world.particles()[0].velocity.y, -9.81f, 1e-3f);
    // Exact motion falls 4.9 units in a second. In four steps, moving by the already updated
    // velocity gives 6.1 and passes, while moving by the old velocity gives only 3.7 and fails.
    EXPECT_LT(world.particles()[0].position.y, -4.0f);

    ParticleSystem& local = Make("Local");
    local.shape.enabled = false;
    // The fallen particle is removed and gravity switched off, so the bounds below depend on one
    // resting particle, born at the emitter's origin because the shape is off.
    world.Clear();
    world.gravityModifier = 0.0f;
    world.Emit(1);
    local.Emit(1);
    // Moving the emitter carries local particles along and leaves world ones behind.
    world.transform().SetPosition(Vector3(5, 0, 0));
    local.transform().SetPosition(Vector3(5, 0, 0));
    EXPECT_NEAR(world.bounds().center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.bounds().center.x, 5.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
    struct Case {
        ParticleSystemShapeType type;
        bool (*check)(const ParticleSystem::Particle&);
    };
    const Case cases[] = {
        {ParticleSystemShapeType::Sphere,
         [](const ParticleSystem::Particle& p) {
             return p.position.magnitude() <= 2.0f + 1e-4f &&
                    Vector3::Dot(p.position.normalized(), p.velocity.normalized()) > 0.999f;
         }},
        {ParticleSystemShapeType::Cone,
         [](const ParticleSystem::Particle& p) {
             return p.position.z == 0.0f && p.position.magnitude() <= 2.0f + 1e-4f &&
                    Vector3::Dot(p.velocity.normalized(), Vector3::forward()) >= kCos30 - 1e-4f;
         }},
        {ParticleSystemShapeType::Box,
         [](const ParticleSystem::Particle& p) {
             // The limits are half of the shape's scale of (2, 4, 6), as the box is centred on the
             // emitter.
             return std::fabs(p.position.x) <= 1.0f && std::fabs(p.position.y) <= 2.0f &&
                    std::fabs(p.position.z) <= 3.0f &&
                    Vector3::Dot(p.velocity.normalized(), Vector3::forward()) > 0.9999f;
         }},
        {ParticleSystemShapeType::Circle,
         [](const ParticleSystem::Particle& p) {
             return p.position.z == 0.0f && p.velocity.z == 0.0f &&
                    p.position.magnitude() <= 2.0f + 1e-4f &&
                    Vector3::Dot(p.position.normalized(), p.velocity.normalized()) > 0.999f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        ParticleSystem& ps = Make();
        ps.shape.shapeType = c.type;
        ps.shape.radius = 2.0f;
        ps.shape.angle = 30.0f;
        ps.shape.scale = Vector3(2, 4, 6);
        ps.startSpeed = MinMaxCurve(3.0f);
        // No time is simulated after this, so the checks see positions and velocities as they were
        // at birth.
        ps.Emit(300);
        float spread = 0.0f;
        for (const auto& p : ps.particles()) {
            ASSERT_TRUE(c.check(p)) << p.position.x << " " << p.position.y << " " << p.position.z;
            EXPECT_NEAR(p.velocity.magnitude(), 3.0f, 1e-4f);
            spread = std::max(spread, p.position.magnitude());
        }
        EXPECT_GT(spread, 1.5f); // the whole shape is used, not one point
    }
}

TEST_F(ParticleSystemTest, StartValuesAreRandomInTheirRangeAndSeeded) {
    GameObject& go = GameObject::Create("Seeded");
    go.SetActive(false);
    ParticleSystem& c = go.AddComponent<ParticleSystem>();
    // The seed is set while the object is inactive, before the system wakes. Both systems then go
    // through the same calls in the same order, so their random values must match one by one, in
    // size and in position.
    c.randomSeed = 7;
    c.startSize = MinMaxCurve(1.0f, 3.0f);
    go.SetActive(true);
    c.Stop(false);
    c.Clear(false);
    c.Emit(50);
    float lo = 10, hi = 0;
    for (const auto& p : c.particles()) {
        lo = std::min(lo, p.startSize);
        hi = std::max(hi, p.startSize);
    }
    EXPECT_GE(lo, 1.0f);
    EXPECT_LE(hi, 3.0f);
    EXPECT_GT(hi - lo, 1.0f);
    // The same seed set before the system woke gives the same particles.
    GameObject& go2 = GameObject::Create("Seeded too");
    go2.SetActive(false);
    ParticleSystem& d = go2.AddComponent<ParticleSystem>();
    d.randomSeed = 7;
    d.startSize = MinMaxCurve(1.0f, 3.0f);
    go2.SetActive(true);
    d.Stop(false);
    d.Clear(false);
    d.Emit(50);
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_EQ(c.particles()[i].startSize, d.particles()[i].startSize);
        EXPECT_EQ(c.particles()[i].position, d.particles()[i].position);
    }
}

class ParticleDraw : public SceneFixture {};

TEST_F(ParticleDraw, AdditiveGlowFadesOverLifetime) {
    Camera& cam = AddCamera(Vector3(0, 0, -5), Vector3::zero());
    cam.backgroundColor = Color(0.1f, 0.1f, 0.3f, 1);
    ParticleSystem& ps = GameObject::Create("Glow").AddComponent<ParticleSystem>();
    ps.Stop(false);
    ps.Clear(false);
    ps.shape.enabled = false;
    ps.startSpeed = MinMaxCurve(0.0f);
    ps.startSize = MinMaxCurve(2.0f);
    ps.startLifetime = MinMaxCurve(1.0f);
    ps.startColor = MinMaxGradient(Color(1, 0.6f, 0.2f, 1));
    // Alpha falls from 1 to 0 over the one-second life, so at 0.75 seconds a quarter of the glow
    // is left.
    ps.colorOverLifetime = {true, Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
    ps.Emit(1);
    Image image = RenderScene();
    Keep(image, "particle");
    const Image::Pixel fresh = image.At(width / 2, height / 2);
    EXPECT_GT(fresh.r, 230);          // background red 26 plus the glow
    EXPECT_GT(fresh.r, fresh.b + 60); // tinted like its colour
    ps.Simulate(0.75f);
    image = RenderScene();
    const Image::Pixel old = image.At(width / 2, height / 2);
    EXPECT_LT(old.r, fresh.r - 80); // three quarters through its life: mostly faded
    EXPECT_GT(old.r, 26 + 5);
    // This brings the age to 1.25 seconds, past the particle's life. The pixel returns to the
    // background, 0.1 and 0.3 being 26 and 77 out of 255, and an empty system must cost no draw
    // call.
    ps.Simulate(0.5f);
    image = RenderScene();
    EXPECT_LE(Diff(image.At(width / 2, height / 2), 26, 26, 77), 1);
    EXPECT_EQ(SceneRenderer::stats().drawCalls, 0u);
}
