// A busy frame of play without rendering: 30 obstacles standing on a trunk (saws swinging, walls
// and panes of glass), 10 of them broken at once with their pieces flying (walls in pooled
// bricks, saws in loose pieces), and 20 released spirals rolling along the trunk. Each
// iteration is one whole frame (logic, tweens, physics); the scene is renewed every 4 s so
// the pieces keep flying. Counters give the bodies alive.
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/chisel/SpiralMesh.h"
#include "game/chisel/SpiralScrit.h"
#include "game/environment/FxManager.h"
#include "game/obstacles/GlassScript.h"
#include "game/obstacles/SawScript.h"
#include "game/obstacles/WallScript.h"
#include "game/utilities/PoolManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

constexpr int kObstacles = 30;
constexpr int kBreaking = 10;
constexpr int kSpirals = 20;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kRenewFrames = 240;

// The constructor makes what lasts for the whole run: the world, the trunk, the managers and the
// templates. Renew() replaces only what it put into objects, which holds plain pointers and owns
// nothing.
struct BusyLevel {
    std::unique_ptr<engine::World> world;
    FxManager* fx = nullptr;
    engine::GameObject* brokenSaw = nullptr;
    engine::GameObject* spiralTemplate = nullptr;
    std::vector<engine::GameObject*> objects;

    BusyLevel() {
        engine::RegisterEngineTypes();
        RegisterGameTypes(engine::TypeRegistry::Instance());
        engine::Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets"});
        world = std::make_unique<engine::World>();
        engine::Random::InitState(3);
        engine::TweenManager::timeScale = 1.0f;

        engine::GameObject& trunk = engine::GameObject::Create("Trunk");
        trunk.transform().SetPosition(Vector3(0.0f, -0.5f, 500.0f));
        // The trunk is 1 high and centred at y = -0.5, so its top lies at y = 0. Along z it
        // reaches from -100 to 1100.
        trunk.AddComponent<engine::BoxCollider>().SetSize(Vector3(12.0f, 1.0f, 1200.0f));

        engine::GameObject::Create("PoolManager").AddComponent<OrvanePackages::Tech::PoolManager>();
        fx = &engine::GameObject::Create("FxManager").AddComponent<FxManager>();
        fx->m_BrickRef = engine::Resources::LoadTemplate("templates/effects/Brick");
        fx->m_BrokenWallRef = engine::Resources::LoadTemplate("templates/effects/BrokenWall");
        fx->Init();

        // A broken saw of six loose teeth, as the content's broken saws are.
        brokenSaw = &engine::GameObject::CreateIn(world->AssetScene(), "BrokenSaw");
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& piece =
                engine::GameObject::Create("Tooth", &brokenSaw->transform());
            // x runs from -0.75 to 0.75 in steps of 0.3, the width of a tooth, so the six boxes
            // sit edge to edge.
            piece.transform().SetLocalPosition(Vector3(0.3f * float(i) - 0.75f, 0.0f, 0.0f));
            piece.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.3f, 0.3f, 0.1f));
            piece.AddComponent<engine::Rigidbody>();
        }
        spiralTemplate = engine::Resources::LoadTemplate("templates/chisel/Spiral");
        // The broken saw and the spiral template must be set by now, as Renew() uses both. On this
        // first call objects is empty and nothing is destroyed.
        Renew();
    }

    void Renew() {
        for (engine::GameObject* o : objects)
            engine::Destroy(*o);
        objects.clear();
        world->Frame(kDt);
        for (int i = 0; i < kObstacles; ++i) {
            // Three columns at x = -3, 0 and 3, with rows 8 apart: the last obstacle, i = 29,
            // stands at x = 3, z = 30 + 8 * 9 = 102. The column also fixes the kind, since both
            // come from i % 3: saws at -3, walls at 0, glass at 3.
            const Vector3 at(float(i % 3) * 3.0f - 3.0f, 1.0f, 30.0f + 8.0f * float(i / 3));
            engine::GameObject& go = engine::GameObject::Create("Obstacle");
            go.transform().SetPosition(at);
            auto& box = go.AddComponent<engine::BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize(Vector3(2.5f, 2.0f, 0.5f));
            if (i % 3 == 0) {
                engine::GameObject::Create("Blade", &go.transform());
                auto& saw = go.AddComponent<SawScript>();
                saw.BrokenSawRef = brokenSaw;
            } else if (i % 3 == 1) {
                go.AddComponent<WallScript>();
            } else {
                go.AddComponent<GlassScript>().m_Collider = &box;
            }
            objects.push_back(&go);
        }
        // The obstacles live through one frame before some of them are told to break.
        world->Frame(kDt);
        // Ends up as the last spiral made. It is dereferenced below, so kSpirals must be at least
        // 1.
        SpiralScrit* breaker = nullptr;
        for (int i = 0; i < kSpirals; ++i) {
            engine::GameObject& go = engine::Instantiate(*spiralTemplate);
            go.transform().SetPosition(Vector3(float(i % 4) * 2.0f - 3.0f, 1.5f, 2.0f * float(i)));
            auto* spiral = go.GetComponent<SpiralScrit>();
            // Sixty steps give the spiral its length and mesh. The mass, the collider and the spin
            // below are read from the spiral, so the loop must come first.
            for (int k = 0; k < 60; ++k)
                spiral->AddToSpiral(0.3f, 1.0f, 0.1f);
            spiral->SetIsBigSpiral(true);
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.SetMass(spiral->GetTotalLenght() * 0.2f);
            auto& collider = go.AddComponent<engine::MeshCollider>();
            collider.SetConvex(true);
            collider.SetSharedMesh(spiral->SpiralMeshComponent->mesh());
            // The spin given below is 14 / radius, so a cap of 100 leaves room for radii down to
            // 0.14.
            body.SetMaxAngularVelocity(100.0f);
            body.AddForce(Vector3(0.0f, 0.0f, 14.0f), engine::ForceMode::VelocityChange);
            // Forward speed divided by radius is the spin of rolling without slipping: at radius
            // 0.5 it is 14 / 0.5 = 28 rad/s. VelocityChange keeps both pushes independent of the
            // mass.
            body.AddTorque(Vector3(14.0f / spiral->GetRadius(), 0.0f, 0.0f),
                           engine::ForceMode::VelocityChange);
            objects.push_back(&go);
            breaker = spiral;
        }
        // Ten obstacles give way at once: five saws and five walls.
        int saws = 0, walls = 0;
        // The obstacles come first in objects, in the order they were made, so saws 0, 3, 6, 9, 12
        // and walls 1, 4, 7, 10, 13 break: the first five rows.
        for (engine::GameObject* o : objects) {
            if (auto* saw = o->GetComponent<SawScript>(); saw && saws < kBreaking / 2) {
                saw->Break(*breaker);
                ++saws;
            } else if (auto* wall = o->GetComponent<WallScript>(); wall && walls < kBreaking / 2) {
                wall->Break(*breaker);
                ++walls;
            }
        }
    }
};

void BM_BusyObstacleFrame(benchmark::State& state) {
    BusyLevel level;
    int frame = 0;
    for (auto _ : state) {
        // The constructor has already called Renew() once, so the first renewal here falls on
        // iteration 240. The building and the two frames inside Renew() run with the clock
        // stopped.
        if (++frame % kRenewFrames == 0) {
            state.PauseTiming();
            level.Renew();
            state.ResumeTiming();
        }
        level.world->Frame(kDt);
    }
    // Counted once after the loop, so it shows the bodies at the end of the run, wherever in the
    // 240-frame cycle that falls.
    state.counters["bodies"] = double(engine::FindObjectsOfType<engine::Rigidbody>().size());
}
BENCHMARK(BM_BusyObstacleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
