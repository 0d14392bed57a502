// One physics step of a busy level: 200 convex wheels (hulls of a run-time mesh) rolling down
// a track of 40 static boxes that is pushed along under them like the game's track. Prints the
// time per step and how many bodies and touching pairs the step handled.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kWheels = 200;
constexpr int kBoxes = 40;
constexpr float kBoxLength = 2.0f;
constexpr float kTrackLength = kBoxes * kBoxLength;
constexpr float kSlope = 0.08f;     // drop per metre along the track
constexpr float kTrackSpeed = 1.5f; // the track is pushed back at this speed
constexpr float kStep = 0.02f;

// A small fixed generator so every run places and spins the wheels the same way.
struct Lcg {
    uint32_t state = 12345u;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
    }
};

std::shared_ptr<Mesh> WheelMesh() {
    std::vector<Vector3> vertices;
    constexpr int sides = 16;
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * Mathf::PI * i / sides;
        vertices.push_back({-0.12f, 0.3f * std::cos(a), 0.3f * std::sin(a)});
        vertices.push_back({0.12f, 0.3f * std::cos(a), 0.3f * std::sin(a)});
    }
    auto mesh = std::make_shared<Mesh>("Wheel");
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

float TrackHeight(float z) {
    return -z * kSlope;
}

struct Level {
    World world;
    std::vector<Transform*> boxes;
    std::vector<Rigidbody*> wheels;
    Lcg random;
    float trackOffset = 0.0f;

    Level() {
        RegisterEngineTypes();
        Time::fixedDeltaTime = kStep;
        const Quaternion tilt = Quaternion::Euler(std::atan(kSlope) * Mathf::Rad2Deg, 0, 0);
        for (int i = 0; i < kBoxes; ++i) {
            GameObject& box = GameObject::Create("Track");
            box.AddComponent<BoxCollider>().SetSize({6.0f, 0.5f, kBoxLength + 0.05f});
            box.transform().SetRotation(tilt);
            boxes.push_back(&box.transform());
        }
        PlaceTrack();
        const std::shared_ptr<Mesh> mesh = WheelMesh();
        for (int i = 0; i < kWheels; ++i) {
            GameObject& wheel = GameObject::Create("Wheel");
            wheel.AddComponent<MeshCollider>().SetSharedMesh(mesh);
            Rigidbody& rb = wheel.AddComponent<Rigidbody>();
            rb.SetMaxAngularVelocity(40.0f);
            wheels.push_back(&rb);
            Respawn(rb, 1.0f + 1.5f * (i / 8), -2.5f + 0.7f * (i % 8));
        }
    }

    // Each box slides back along the track and, once past its start, rejoins at the far end.
    void PlaceTrack() {
        for (int i = 0; i < kBoxes; ++i) {
            float z = std::fmod(i * kBoxLength - trackOffset, kTrackLength);
            if (z < 0.0f) z += kTrackLength;
            boxes[i]->SetPosition({0, TrackHeight(z) - 0.25f, z});
        }
    }

    void Respawn(Rigidbody& rb, float z, float x) {
        rb.SetPosition({x, TrackHeight(z) + 0.6f, z});
        rb.SetRotation(Quaternion::identity());
        const float spin = random.Next(4.0f, 20.0f);
        rb.SetVelocity({random.Next(-0.3f, 0.3f), 0, spin * 0.3f});
        rb.SetAngularVelocity({spin, 0, 0});
    }

    void Frame() {
        trackOffset += kTrackSpeed * kStep;
        PlaceTrack();
        for (Rigidbody* rb : wheels) {
            const Vector3 p = rb->position();
            if (p.y < TrackHeight(kTrackLength) - 5.0f || p.z > kTrackLength - 1.0f)
                Respawn(*rb, random.Next(0.5f, 6.0f), random.Next(-2.5f, 2.5f));
        }
        world.Frame(kStep); // one fixed step per frame
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 150; ++i) // let the wheels land and start rolling
        level.Frame();
    PhysicsWorld& physics = *PhysicsWorld::Find(level.world);
    double contacts = 0.0;
    for (auto _ : state) {
        level.Frame();
        contacts += double(physics.contactPairCount());
    }
    state.counters["bodies"] = double(physics.bodyCount());
    state.counters["statics"] = double(physics.staticCount());
    state.counters["pairs"] = contacts / double(state.iterations());
}

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

} // namespace
