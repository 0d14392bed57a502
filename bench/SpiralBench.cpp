// The cost of one carving step on the spiral mesh: one section added to a spiral that already
// has N sections. The mesh is patched where the section changed it, so the time must not grow
// with N; BM_SpiralFullRebuild shows what rebuilding the whole mesh would cost instead.
// BM_SpiralRelease/N/hull is the release of a spiral of N sections as a body (its collider made
// ready by the physics), from the kept hull corners (hull 1) or from every vertex (hull 0).
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/chisel/SpiralMesh.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// A curl like the game's: about 9 degrees per section, the radius widening as it turns.
struct Curl {
    float angle = 0.0f;
    void Add(SpiralMesh& spiral) {
        angle += 9.0f;
        spiral.AddSection(angle, 0.25f + angle * 0.0002f, 1.0f, 0.25f);
    }
};

SpiralMesh& NewSpiral(int sections, Curl& curl) {
    engine::GameObject& go = engine::GameObject::Create("Spiral");
    go.AddComponent<engine::MeshFilter>();
    go.AddComponent<engine::MeshRenderer>();
    SpiralMesh& spiral = go.AddComponent<SpiralMesh>();
    curl = Curl();
    for (int i = 0; i < sections; ++i)
        curl.Add(spiral);
    return spiral;
}

void Setup() {
    static bool registered = false;
    if (registered) return;
    engine::RegisterEngineTypes();
    RegisterGameTypes(engine::TypeRegistry::Instance());
    registered = true;
}

void BM_SpiralAddSection(benchmark::State& state) {
    Setup();
    engine::World world;
    const int n = int(state.range(0));
    // The spiral is rebuilt (untimed) after a few additions so it always holds about n.
    const int slack = n / 10 > 1 ? n / 10 : 1;
    Curl curl;
    SpiralMesh* spiral = &NewSpiral(n, curl);
    int added = 0;
    for (auto _ : state) {
        if (added == slack) {
            state.PauseTiming();
            engine::DestroyImmediate(spiral->gameObject());
            spiral = &NewSpiral(n, curl);
            added = 0;
            state.ResumeTiming();
        }
        curl.Add(*spiral);
        ++added;
        benchmark::DoNotOptimize(spiral->mesh()->vertexCount());
    }
    state.counters["sections"] = double(spiral->Sections.size());
}
BENCHMARK(BM_SpiralAddSection)->Arg(100)->Arg(3000);

void BM_SpiralFullRebuild(benchmark::State& state) {
    Setup();
    engine::World world;
    Curl curl;
    SpiralMesh& spiral = NewSpiral(int(state.range(0)), curl);
    for (auto _ : state) {
        spiral.GenerateMesh();
        benchmark::DoNotOptimize(spiral.mesh()->vertexCount());
    }
}
BENCHMARK(BM_SpiralFullRebuild)->Arg(100)->Arg(3000);

void BM_SpiralRelease(benchmark::State& state) {
    Setup();
    engine::World world;
    const bool fromHull = state.range(1) != 0;
    Curl curl;
    SpiralMesh* spiral = &NewSpiral(int(state.range(0)), curl);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::GameObject& go = spiral->gameObject();
        go.AddComponent<engine::Rigidbody>().SetMass(10.0f);
        auto& collider = go.AddComponent<engine::MeshCollider>();
        collider.SetSharedMesh(fromHull ? spiral->BuildHullMesh() : spiral->mesh());
        // A query brings the physics up to date: the shape is built here.
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(
            engine::Vector3(0.0f, 100.0f, 0.0f), engine::Vector3(0.0f, -1.0f, 0.0f), hit, 200.0f));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        engine::DestroyImmediate(go);
        spiral = &NewSpiral(int(state.range(0)), curl);
    }
}
BENCHMARK(BM_SpiralRelease)
    ->ArgNames({"sections", "hull"})
    ->Args({400, 0})
    ->Args({400, 1})
    ->Args({1600, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
