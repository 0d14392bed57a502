// The cost of one carving step on the spiral mesh: one section added to a spiral that already
// has N sections. The mesh is patched where the section changed it, so the time must not grow
// with N; BM_SpiralFullRebuild shows what rebuilding the whole mesh would cost instead.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/chisel/SpiralMesh.h"

#include <benchmark/benchmark.h>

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

} // namespace
