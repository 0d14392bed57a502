// The cost of one carving step on a trunk section's groove: one dig point added to a groove that
// already has N rows. The groove patches its lists and the mesh's changed ranges only, so the
// time should not grow with N.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/track/DugWaveScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kStep = 0.05f; // about one frame of carving

void BM_GrooveAddPortion(benchmark::State& state) {
    engine::RegisterEngineTypes();
    RegisterGameTypes(engine::TypeRegistry::Instance());
    engine::World world;
    const int rows = int(state.range(0));

    // Each groove takes `perGroove` points after being built to `rows` rows, so every measured
    // point meets between `rows` and `rows` + 10 %. Several small grooves share one rebuild
    // (outside the measured time) so that pausing the clock stays rare.
    const int perGroove = std::max(1, rows / 10);
    const int grooves = std::max(1, 64 / perGroove);
    std::vector<DugWaveScript*> waves;
    for (int g = 0; g < grooves; ++g) {
        engine::GameObject& go = engine::GameObject::Create("Groove");
        go.AddComponent<engine::MeshFilter>();
        go.AddComponent<engine::MeshRenderer>();
        DugWaveScript& wave = go.AddComponent<DugWaveScript>();
        wave.Width = 1.6f;
        wave.DepthMax = 0.4f;
        wave.LenghtMax = kStep * float(rows + perGroove + 10);
        waves.push_back(&wave);
    }

    int next = grooves * perGroove; // points taken since the last rebuild
    for (auto _ : state) {
        if (next == grooves * perGroove) {
            state.PauseTiming();
            for (DugWaveScript* wave : waves) {
                wave->Init();
                for (int i = 0; i < rows; ++i)
                    wave->AddPortion(0.2f + 0.001f * float(i % 50), kStep * float(i));
            }
            next = 0;
            state.ResumeTiming();
        }
        DugWaveScript& wave = *waves[size_t(next % grooves)];
        wave.AddPortion(0.25f, kStep * float(rows + next / grooves));
        ++next;
        benchmark::DoNotOptimize(wave.Vertices.data());
    }
    state.counters["vertices"] = double(waves[0]->Vertices.size());
}

} // namespace

BENCHMARK(BM_GrooveAddPortion)->Arg(10)->Arg(1000);
