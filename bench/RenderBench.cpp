// One frame of a busy scene at the phone's portrait size, drawn offscreen: 300 meshes of a few
// shared materials, 2000 particles and 200 glyphs of 3D text. Prints the time per frame and the
// draw calls, triangles and state changes of a frame.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextMesh.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The window and the scene are built once for every benchmark of this file.
struct RenderScene {
    // Declared first so that it is destroyed last: members go in reverse order, and the target and
    // the world are released while the window still exists.
    engine::Window window;
    std::unique_ptr<engine::World> world;
    engine::RenderTarget target;
    engine::ParticleSystem* particles = nullptr;
    int glyphs = 0;
    // True only when the window opened and the target got its size. Every benchmark must test it
    // before using the scene.
    bool ok = false;
    std::string error;

    // If the window does not open, the constructor returns early with the reason in error. The
    // world is then never made and particles stays null.
    RenderScene() {
        engine::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.offscreen = true;
        // Without vsync, Present() is not held back to the display's refresh rate, which would
        // hide the real cost of a frame.
        settings.vsync = false;
        if (!window.Open(settings, error)) return;
        world = std::make_unique<engine::World>();
        engine::RegisterEngineTypes();
        engine::Screen::SetSize(kWidth, kHeight);
        Build();
        ok = target.Ensure(kWidth, kHeight);
    }

    void Build() {
        using namespace engine;
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition(Vector3(0, 9, -16));
        cam.transform().LookAt(Vector3(0, 0, 8));
        cam.AddComponent<Camera>().backgroundColor = Color(0.65f, 0.85f, 1.0f, 1);
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetForward(Vector3(0.3f, -1.0f, 0.6f));
        sun.AddComponent<Light>();

        const PrimitiveType shapes[] = {PrimitiveType::Cube,     PrimitiveType::Sphere,
                                        PrimitiveType::Cylinder, PrimitiveType::Cone,
                                        PrimitiveType::Capsule,  PrimitiveType::Torus};
        const Color palette[] = {{1, 0.42f, 0.42f},     {1, 0.66f, 0.3f},      {1, 0.83f, 0.23f},
                                 {0.41f, 0.86f, 0.49f}, {0.22f, 0.85f, 0.66f}, {0.3f, 0.67f, 0.97f},
                                 {0.59f, 0.46f, 0.98f}, {0.97f, 0.51f, 0.67f}};
        std::vector<std::shared_ptr<Material>> materials;
        for (const Color& c : palette) {
            auto m = std::make_shared<Material>("Lit");
            m->SetColor(c);
            m->SetFloat("_FlatShading", 1.0f);
            materials.push_back(m);
        }
        // 12 x 25 meshes, all in view.
        for (int i = 0; i < 300; ++i) {
            GameObject& go = GameObject::Create("Mesh " + std::to_string(i));
            // x runs from -4.95 to 4.95 in 12 columns and z from 0 to 28.8 in 25 rows.
            go.transform().SetPosition(
                Vector3(float(i % 12) * 0.9f - 4.95f, 0.5f, float(i / 12) * 1.2f));
            go.transform().SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
            // Shape and material repeat every 6 and 8 meshes, so a pair of the two comes back
            // after 24. The scene thus has 24 different pairs, each used by 12 or 13 meshes.
            go.AddComponent<MeshFilter>().sharedMesh = Primitives::Shared(shapes[i % 6]);
            go.AddComponent<MeshRenderer>().SetSharedMaterial(materials[size_t(i % 8)]);
        }
        GameObject& fx = GameObject::Create("Sparks");
        fx.transform().SetPosition(Vector3(0, 2, 6));
        fx.transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
        particles = &fx.AddComponent<ParticleSystem>();
        particles->maxParticles = 2000;
        // A long life and no steady emission keep the count at 2000 while the world steps: at 1/60
        // s a step, 1000 s last 60,000 steps.
        particles->startLifetime = MinMaxCurve(1000.0f);
        particles->startSpeed = MinMaxCurve(0.5f, 2.0f);
        particles->startSize = MinMaxCurve(0.1f, 0.3f);
        particles->rateOverTime = 0.0f;
        particles->shape.shapeType = ParticleSystemShapeType::Sphere;
        particles->shape.radius = 4.0f;
        // Emitted in one go, after the settings above, so that the particles are born with them.
        particles->Emit(2000);

        // Four labels of 50 visible characters each, Chinese and Latin.
        const char* lines[] = {
            "木屑卷大师Woodcurl关卡12金币3500最高分98765加油木屑卷大师Master游戏开始吧!",
            "Holdtocarvethetrunk,releasetodropthespiral!按住屏幕开始!",
            "胜利失败复活商店设置奖励开始游戏继续返回主菜单皮肤试用木屑卷大师关卡金币最高分加油胜利"
            "失败复活金币!",
            "Score12345Best67890Level42Coins999x2Fever!Woodcurl"};
        for (int i = 0; i < 4; ++i) {
            GameObject& go = GameObject::Create("Label");
            go.transform().SetPosition(Vector3(0, 7.0f - float(i) * 0.8f, 10));
            TextMesh& text = go.AddComponent<TextMesh>();
            text.text = lines[i];
            text.characterSize = 0.3f;
            text.anchor = TextAnchor::MiddleCenter;
            text.alignment = TextAlignment::Center;
            // The layout depends on the text and its settings, so it is read only after they are
            // set.
            glyphs += text.layout().glyphCount;
        }
    }
};

// Built on the first call, which the benchmarks make before their timed loops, so the building is
// not measured. The same scene then serves them all, and particles moved by one benchmark stay
// moved for the next.
RenderScene& Scene() {
    static RenderScene scene;
    return scene;
}

// Call this after the loop and only with a scene that is ok, since it dereferences particles. The
// render statistics are read once and not divided by the iterations.
void Report(benchmark::State& state) {
    const engine::RenderStats& s = engine::SceneRenderer::stats();
    state.counters["draw_calls"] = double(s.drawCalls);
    state.counters["triangles"] = double(s.triangles);
    state.counters["material_changes"] = double(s.materialChanges);
    state.counters["particles"] = double(Scene().particles->particleCount());
    state.counters["glyphs"] = double(Scene().glyphs);
}

// Draw and wait for the picture: the time a frame's rendering takes on this machine.
void BM_RenderFrame(benchmark::State& state) {
    RenderScene& scene = Scene();
    if (!scene.ok) {
        state.SkipWithError(("no offscreen GL context: " + scene.error).c_str());
        return;
    }
    for (auto _ : state) {
        engine::SceneRenderer::Render(kWidth, kHeight, &scene.target);
        // Kept inside the timing: GL calls may return before the GPU has done the work, so timing
        // Render() alone would miss part of the frame.
        scene.window.Present();
    }
    Report(state);
}
// Wall-clock time is used because a thread that waits for the GPU spends little CPU time.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame: the world steps (particles move), then the picture.
void BM_SimulateAndRenderFrame(benchmark::State& state) {
    RenderScene& scene = Scene();
    if (!scene.ok) {
        state.SkipWithError(("no offscreen GL context: " + scene.error).c_str());
        return;
    }
    for (auto _ : state) {
        // The step is fixed, so the particles move equally far per iteration on a slow and a fast
        // machine.
        scene.world->Frame(1.0f / 60.0f);
        engine::SceneRenderer::Render(kWidth, kHeight, &scene.target);
        scene.window.Present();
    }
    Report(state);
}
BENCHMARK(BM_SimulateAndRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone (culling, sorting, mesh updates, GL calls) without waiting for the GPU.
void BM_SubmitFrame(benchmark::State& state) {
    RenderScene& scene = Scene();
    if (!scene.ok) {
        state.SkipWithError(("no offscreen GL context: " + scene.error).c_str());
        return;
    }
    for (auto _ : state) {
        engine::SceneRenderer::Render(kWidth, kHeight, &scene.target);
        state.PauseTiming();
        // Presenting while the clock is stopped keeps the wait out of the result, yet still
        // finishes each frame before the next one is timed.
        scene.window.Present();
        state.ResumeTiming();
    }
    Report(state);
}
BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMillisecond);

} // namespace
