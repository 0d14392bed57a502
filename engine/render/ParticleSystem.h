#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

struct EnumTable;
template <class E> struct EnumTraits;

enum class ParticleSystemSimulationSpace : int32_t { Local = 0, World = 1 };
enum class ParticleSystemShapeType : int32_t { Sphere = 0, Cone = 4, Box = 5, Circle = 10 };
template <> struct EnumTraits<ParticleSystemSimulationSpace> { static const EnumTable& Table(); };
template <> struct EnumTraits<ParticleSystemShapeType> { static const EnumTable& Table(); };

// A value picked at random between two constants for each particle (equal: a constant).
struct MinMaxCurve {
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
    float Evaluate(float t01) const { return constantMin + (constantMax - constantMin) * t01; }
};

// A colour picked at random between two colours for each particle.
struct MinMaxGradient {
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(Color a, Color b) : colorMin(a), colorMax(b) {}
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycleCount`
// times every `repeatInterval` seconds.
struct ParticleBurst {
    float time = 0.0f;
    int32_t count = 10;
    int32_t cycleCount = 1;
    float repeatInterval = 0.01f;
};

// Where particles are born and which way they go, in the system's space:
//   Cone    on a disc of `radius` in the XY plane, heading +z, spread out to `angle` degrees
//   Sphere  inside a ball of `radius`, heading outward
//   Box     inside a box of size `scale`, heading +z
//   Circle  on a disc of `radius` in the XY plane, heading outward in that plane
struct ParticleShape {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;
    float radius = 1.0f;
    Vector3 scale = Vector3(1, 1, 1);
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start = Color::white(); // multiplies the particle's colour at birth...
    Color end = Color::white();   // ...turning into this at death
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    AnimationCurve size{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)}; // over 0..1 of the life
};

// Camera-facing particles emitted over time and in bursts. Play / Stop / Clear act on the
// particle systems of the children too, unless told not to, so an effect built from several
// systems plays as one.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color startColor;
        float startSize = 1.0f;
        float rotation = 0.0f; // degrees about the view axis
        float lifetime = 1.0f;
        float age = 0.0f;
    };

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    MinMaxCurve startRotation{0.0f};
    MinMaxGradient startColor;
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int32_t maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    int32_t randomSeed = 0; // 0: each system takes a seed of its own, in creation order

    void Play() { Play(true); }
    void Play(bool withChildren);
    // Stops emitting; particles alive finish their life.
    void Stop() { Stop(true); }
    void Stop(bool withChildren);
    void Clear() { Clear(true); }
    void Clear(bool withChildren);
    // Emits `count` particles now, playing or not.
    void Emit(int32_t count);
    // Emitting, or particles still alive after a stop.
    bool IsPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Emitting; }
    bool isStopped() const { return !m_Playing && m_Particles.empty(); }
    int particleCount() const { return int(m_Particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_Time; }
    const std::vector<Particle>& particles() const { return m_Particles; }

    // Advances the system by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    Bounds bounds() const override;
    void Collect(DrawList& list, const CameraView& camera) override;

    // Additive, drawing the soft disc.
    static const std::shared_ptr<Material>& DefaultMaterial();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool ReceivesUpdates() const override { return true; }

private:
    float Random01();
    void EmitOne();
    void EmitBetween(float t0, float t1); // bursts in [t0, t1) of the cycle

    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_Time = 0.0f;
    float m_DelayLeft = 0.0f;
    float m_RateCarry = 0.0f;
    uint32_t m_Random[4] = {1, 2, 3, 4};
    bool m_Seeded = false;

    Mesh m_Mesh{"Particles"};
    std::vector<Vector3> m_Vertices;
    std::vector<Vector2> m_Uv;
    std::vector<Color> m_Colors;
    size_t m_IndexedParticles = 0;
};

} // namespace engine
