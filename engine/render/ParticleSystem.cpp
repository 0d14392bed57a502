/*
 * Simulates a pool of particles on the CPU and draws them as camera-facing quads in one mesh.
 * Update hands the frame time to Simulate, which ages and moves the living, then spends the time
 * on steady emission and bursts, both through EmitOne. Collect rebuilds the quads from the same
 * particle array for the camera it is given. Two flags steer this: m_Emitting allows timed births,
 * while m_Playing stays set until the last particle has died. Random numbers need the seeding in
 * Awake, so Play, Emit and Simulate make sure it has run.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kGravity = 9.81f;

// Systems without a seed of their own take the next number here, so two of them do not start on
// the same sequence.
std::atomic<uint32_t> s_NextSeed{1};

} // namespace

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Particles/Additive");
        m->name = "Default-Particle";
        return m;
    }();
    return material;
}

float ParticleSystem::Random01() {
    // xorshift128: cheap, and each system draws from its own sequence.
    uint32_t t = m_Random[3];
    const uint32_t s = m_Random[0];
    m_Random[3] = m_Random[2];
    m_Random[2] = m_Random[1];
    m_Random[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    m_Random[0] = t ^ s ^ (s >> 19);
    // The top 24 bits fit a float's precision exactly, so the result runs from 0 up to but not
    // including 1; dividing all 32 bits could round up to 1.
    return float(m_Random[0] >> 8) / float(1u << 24);
}

// Can be called repeatedly: once seeded it returns at once, so the sequence is not restarted by a
// later Play or Emit.
void ParticleSystem::Awake() {
    if (m_Seeded) return;
    uint64_t x = uint64_t(randomSeed != 0 ? uint32_t(randomSeed) : s_NextSeed++);
    for (uint32_t& word : m_Random) {
        // splitmix64 spreads a small seed over the whole state.
        x += 0x9E3779B97F4A7C15ull;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // Setting the low bit keeps each word nonzero. An all-zero state would make the xorshift
        // return 0 forever.
        word = uint32_t(z ^ (z >> 31)) | 1u;
    }
    m_Seeded = true;
    m_Particles.reserve(size_t(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Play(bool withChildren) {
    auto start = [](ParticleSystem& p) {
        // A running system is left alone, so a second Play does not rewind it. After Stop it
        // starts over from time 0 with its delay, while particles still alive carry on.
        if (p.m_Playing && p.m_Emitting) return;
        p.Awake();
        p.m_Playing = true;
        p.m_Emitting = true;
        p.m_Time = 0.0f;
        p.m_DelayLeft = std::max(0.0f, p.startDelay);
        p.m_RateCarry = 0.0f;
    };
    if (!withChildren) {
        start(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
        start(*p);
}

void ParticleSystem::Stop(bool withChildren) {
    auto stop = [](ParticleSystem& p) {
        p.m_Emitting = false;
        // With particles left, m_Playing stays set and Simulate clears it once they are gone.
        if (p.m_Particles.empty()) p.m_Playing = false;
    };
    if (!withChildren) {
        stop(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
        stop(*p);
}

void ParticleSystem::Clear(bool withChildren) {
    auto clear = [](ParticleSystem& p) {
        p.m_Particles.clear();
        // An emitting system goes on playing after a clear and fills up again.
        if (!p.m_Emitting) p.m_Playing = false;
    };
    if (!withChildren) {
        clear(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
        clear(*p);
}

void ParticleSystem::Emit(int32_t count) {
    Awake();
    for (int32_t i = 0; i < count; ++i)
        EmitOne();
    // Marks the system as playing without turning on timed emission, so a manual burst lives out
    // its time and then the system goes idle.
    if (!m_Particles.empty()) m_Playing = true;
}

void ParticleSystem::EmitOne() {
    // At the limit a birth is dropped, not postponed: the callers count it as done.
    if (int(m_Particles.size()) >= maxParticles) return;
    Vector3 p, dir = Vector3::forward();
    if (shape.enabled) {
        const float radius = std::max(0.0f, shape.radius);
        switch (shape.shapeType) {
        case ParticleSystemShapeType::Cone: {
            // The square root spreads points evenly over the disc. Without it they would crowd the
            // centre: half the radius holds a quarter of the area, and r is below 0.5 for a
            // quarter of the draws.
            const float r = std::sqrt(Random01());
            const float theta = 2.0f * kPi * Random01();
            p = Vector3(std::cos(theta), std::sin(theta), 0.0f) * (r * radius);
            // Particles from the rim lean out to the full angle, those from the centre go
            // straight; a point source spreads at random inside the cone.
            const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * kDegToRad) *
                                 (radius > 0.0f ? r : std::sqrt(Random01()));
            dir = Vector3(std::cos(theta) * spread, std::sin(theta) * spread, 1.0f).normalized();
            break;
        }
        case ParticleSystemShapeType::Sphere: {
            Vector3 ball;
            // Draws points in a cube until one falls inside the unit ball, which gives an even
            // spread through the volume. About 52% of draws pass, so it takes two tries on
            // average.
            do {
                ball = Vector3(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
            } while (ball.sqrMagnitude() > 1.0f);
            p = ball * radius;
            // A point at the very centre has no direction to normalise, so it goes up.
            dir = ball.sqrMagnitude() > 1e-8f ? ball.normalized() : Vector3::up();
            break;
        }
        case ParticleSystemShapeType::Box:
            p = Vector3((Random01() - 0.5f) * shape.scale.x, (Random01() - 0.5f) * shape.scale.y,
                        (Random01() - 0.5f) * shape.scale.z);
            break;
        case ParticleSystemShapeType::Circle: {
            const float r = std::sqrt(Random01()) * radius;
            const float theta = 2.0f * kPi * Random01();
            dir = Vector3(std::cos(theta), std::sin(theta), 0.0f);
            p = dir * r;
            break;
        }
        }
    }
    Particle q;
    // Speed, lifetime, size, rotation and colour each take their own draw, in this order.
    // Reordering them changes what a fixed seed produces.
    const float speed = startSpeed.Evaluate(Random01());
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        const Matrix4x4& m = transform().localToWorldMatrix();
        q.position = m.MultiplyPoint3x4(p);
        // Normalising after the transform keeps the object's scale out of the speed. Position and
        // velocity are fixed in the world from here on, so later moves of the object leave the
        // particle behind.
        q.velocity = m.MultiplyVector(dir).normalized() * speed;
    } else {
        q.position = p;
        q.velocity = dir * speed;
    }
    // The floor keeps the division of age by lifetime in Collect from dividing by zero.
    q.lifetime = std::max(1e-3f, startLifetime.Evaluate(Random01()));
    q.startSize = startSize.Evaluate(Random01());
    q.rotation = startRotation.Evaluate(Random01());
    q.startColor = Color::LerpUnclamped(startColor.colorMin, startColor.colorMax, Random01());
    m_Particles.push_back(q);
}

void ParticleSystem::EmitBetween(float t0, float t1) {
    for (const ParticleBurst& b : bursts) {
        const int cycles = std::max(1, b.cycleCount);
        for (int c = 0; c < cycles; ++c) {
            const float at = b.time + float(c) * std::max(0.0f, b.repeatInterval);
            // Half-open, so that a burst on the border of two steps fires once: one at 0.5 is
            // skipped by the step from 0.4 to 0.5 and taken by the one that begins at 0.5.
            if (at >= t0 && at < t1) {
                for (int32_t i = 0; i < b.count; ++i)
                    EmitOne();
            }
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    if (!m_Seeded) Awake();
    // Existing particles age and move first; those born below start this frame fresh.
    Vector3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSystemSimulationSpace::Local && gravityModifier != 0.0f) {
        // Local particles are turned with the object when drawn, so gravity is turned the other
        // way first and still pulls down in the world.
        gravity = transform().InverseTransformDirection(gravity);
    }
    for (size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the array but does not keep
            // its order. The index stays put so that the moved particle is aged too.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already acts in the first step: with dt 0.1
        // and modifier 1 a resting particle drops 0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (m_Playing && m_Emitting) {
        float left = dt;
        if (m_DelayLeft > 0.0f) {
            // Only the part of the frame beyond the delay emits: with 0.01 left and a frame of
            // 0.016, the remaining 0.006 does. Looping does not bring the delay back.
            const float used = std::min(m_DelayLeft, left);
            m_DelayLeft -= used;
            left -= used;
        }
        // A long frame may cross the end of a cycle (or several short cycles).
        for (int guard = 0; left > 0.0f && guard < 64; ++guard) {
            const float cycle = std::max(duration, 1e-3f);
            const float step = std::min(left, cycle - m_Time);
            // Fractions of a particle carry over between frames. A rate of 10 at 0.016 per frame
            // adds 0.16 each time, so the seventh frame reaches 1.12, emits one and keeps 0.12.
            m_RateCarry += std::max(0.0f, rateOverTime) * step;
            const int n = int(m_RateCarry);
            m_RateCarry -= float(n);
            for (int i = 0; i < n; ++i)
                EmitOne();
            EmitBetween(m_Time, m_Time + step);
            m_Time += step;
            left -= step;
            // For a looping duration of 1, a frame of 0.1 starting at 0.95 runs to the end,
            // returns to 0 and spends the other 0.05 in the new cycle. Time still left after 64
            // rounds is dropped.
            if (m_Time >= cycle) {
                if (looping) {
                    m_Time = 0.0f;
                } else {
                    m_Time = cycle;
                    m_Emitting = false;
                    break;
                }
            }
        }
    }
    if (!m_Emitting && m_Particles.empty()) m_Playing = false;
}

Bounds ParticleSystem::bounds() const {
    const bool local = simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = transform().localToWorldMatrix();
    if (m_Particles.empty()) return Bounds(transform().position(), Vector3::zero());
    // Starts from the first particle rather than the default box, so the origin is not drawn into
    // the bounds.
    Bounds b(local ? m.MultiplyPoint3x4(m_Particles[0].position) : m_Particles[0].position,
             Vector3::zero());
    float largest = 0.0f;
    for (const Particle& p : m_Particles) {
        b.Encapsulate(local ? m.MultiplyPoint3x4(p.position) : p.position);
        largest = std::max(largest, std::fabs(p.startSize));
    }
    b.Expand(largest);
    return b;
}

void ParticleSystem::Collect(DrawList& list, const CameraView& camera) {
    const size_t n = m_Particles.size();
    if (n == 0) return;
    Material* material = MaterialAt(0, DefaultMaterial().get());
    if (!material) return;
    // The camera's right and up axes in the world: rows 0 and 1 of its view matrix.
    const Vector3 right(camera.view.m[0], camera.view.m[4], camera.view.m[8]);
    const Vector3 up(camera.view.m[1], camera.view.m[5], camera.view.m[9]);
    const bool local = simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& model = transform().localToWorldMatrix();
    m_Vertices.resize(n * 4);
    m_Uv.resize(n * 4);
    m_Colors.resize(n * 4);
    Bounds b;
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = m_Particles[i];
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.startSize;
        if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(life);
        Color c = p.startColor;
        if (colorOverLifetime.enabled) {
            c *= Color::LerpUnclamped(colorOverLifetime.start, colorOverLifetime.end, life);
        }
        const Vector3 centre = local ? model.MultiplyPoint3x4(p.position) : p.position;
        const float h = size * 0.5f;
        const float cs = std::cos(p.rotation * kDegToRad), sn = std::sin(p.rotation * kDegToRad);
        // Both axes turn together within the camera plane, anticlockwise for positive angles. At
        // 90 degrees r points along the camera's up and u along its left.
        const Vector3 r = (right * cs + up * sn) * h;
        const Vector3 u = (up * cs - right * sn) * h;
        Vector3* v = &m_Vertices[i * 4];
        v[0] = centre - r - u;
        v[1] = centre + r - u;
        v[2] = centre - r + u;
        v[3] = centre + r + u;
        Vector2* t = &m_Uv[i * 4];
        t[0] = Vector2(0, 0), t[1] = Vector2(1, 0), t[2] = Vector2(0, 1), t[3] = Vector2(1, 1);
        for (int k = 0; k < 4; ++k)
            m_Colors[i * 4 + size_t(k)] = c;
        if (i == 0) b = Bounds(centre, Vector3::zero());
        b.Encapsulate(centre);
        b.extents = Vector3::Max(b.extents, Vector3(h, h, h));
    }
    b.Expand(0.0f);
    // Particles are drawn in world space from arrays reused frame after frame.
    m_Mesh.MarkDynamic();
    // Cuts off the quads of particles that have died since the last call before the living ones
    // are written.
    m_Mesh.ResizeVertices(n * 4);
    m_Mesh.SetVertices(m_Vertices.data(), 0, n * 4);
    m_Mesh.SetUVs(m_Uv.data(), 0, n * 4);
    m_Mesh.SetColors(m_Colors.data(), 0, n * 4);
    m_Mesh.SetBounds(b);
    if (n > m_IndexedParticles) {
        // Quads' indices never change: only new ones are written.
        std::vector<uint32_t> more;
        more.reserve((n - m_IndexedParticles) * 6);
        for (size_t q = m_IndexedParticles; q < n; ++q) {
            const uint32_t a = uint32_t(q * 4);
            // Corners run lower left, lower right, upper left, upper right, so both triangles wind
            // clockwise towards the camera. Going from 2 to 3 particles writes 8, 10, 11, 8, 11, 9
            // at position 12.
            more.insert(more.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        m_Mesh.SetTriangles(more.data(), m_IndexedParticles * 6, more.size(), 0);
    } else if (n < m_IndexedParticles) {
        // Without this cut the list would still name vertices that ResizeVertices has just
        // removed.
        m_Mesh.ResizeTriangles(n * 6, 0);
    }
    m_IndexedParticles = n;
    // The identity matrix is right for both simulation spaces, since local positions were already
    // transformed while the quads were built.
    DrawCommand& cmd = list.Add(m_Mesh, 0, *material, Matrix4x4::identity(), b, gameObject().layer);
    cmd.sortingOrder = sortingOrder;
}

} // namespace engine
