// The whole game, as `woodcurl --headless --autoplay carve --frames 3600 --fixed-dt 0.016666`
// plays it: the boot, then a minute of level 1 carved by the built-in player. One iteration is
// one frame of that run; the time is the wall time per frame, without rendering and with the
// scene drawn into an offscreen window of the phone's portrait size (540 x 960). The run
// without scenery turns off the background strip and the spirals' buoyancy, for the cost of
// the scenery's logic; the run without effects has sound and vibration switched off, no audio
// device and no "perfect" effect, for the cost of the feedback; the bare run has neither.
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/chisel/AutoPlayer.h"
#include "game/chisel/CarvingStats.h"
#include "game/environment/BackgroundLoop.h"
#include "game/environment/Floater.h"
#include "game/environment/FxManager.h"
#include "game/environment/ThemeManagerScript.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameScript.h"
#include "game/flow/RunStats.h"
#include "game/flow/ScoreManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrameTime = 0.016666f;
constexpr int64_t kFrames = 3600; // the minute of play of the run report

// One run of the game from its boot scene, in a fresh data folder, with a fixed seed.
class GameRun {
public:
    GameRun(bool render, bool scenery, bool effects) {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Resources::SetRoots({std::filesystem::path(WOODCURL_SOURCE_DIR) / "assets",
                                     engine::App::ExecutableDir() / "generated"});
        if (render) {
            engine::WindowSettings settings;
            settings.width = kWidth;
            settings.height = kHeight;
            settings.offscreen = true;
            settings.vsync = false;
            if (!m_Window.Open(settings, m_Error)) return;
            engine::Screen::SetSize(m_Window.drawableWidth(), m_Window.drawableHeight());
        } else {
            engine::Screen::SetSize(kWidth, kHeight);
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "woodcurl-bench-XXXXXX");
        if (!::mkdtemp(pattern.data())) {
            m_Error = "cannot make a data folder";
            return;
        }
        m_Folder = pattern;
        if (!engine::DataFolder::Init("woodcurl", m_Folder, &m_Error)) return;
        if (!engine::PlayerPrefs::Open(m_Folder / "prefs.sqlite", &m_Error)) return;
        // With effects the sounds and the music really play, as in the game (run with
        // ALSOFT_DRIVERS=null for a device that mixes in real time without a sound card);
        // without, the player has switched sound and vibration off and no "perfect" effect shows.
        if (effects) {
            engine::AudioDevice::Open();
        } else {
            engine::PlayerPrefs::SetInt(GameScript::c_SoundKey, 0);
            engine::PlayerPrefs::SetInt(GameScript::c_VibrationKey, 0);
        }

        CarvingStats::Reset();
        RunStats::Reset();
        engine::SceneManager::Reset();
        m_World = std::make_unique<engine::World>();
        engine::Input::Reset();
        engine::RegisterEngineTypes();
        GameBoot::Install();
        engine::Random::InitState(1);
        // The theme's reseed reads the game clock, so every run replays the same frames.
        ThemeManagerScript::ReseedMilliseconds = [] {
            return static_cast<int32_t>(std::fmod(engine::Time::time * 1000.0, 1000.0));
        };
        if (!effects)
            engine::SceneManager::sceneLoaded.Add(this, [](engine::Scene&, engine::LoadSceneMode) {
                if (FxManager* fx = FxManager::Instance()) fx->m_PerfectRef = nullptr;
            });
        if (!scenery) {
            engine::SceneManager::sceneLoaded.Add(this, [](engine::Scene&, engine::LoadSceneMode) {
                if (BackgroundLoop* background = BackgroundLoop::Instance())
                    background->m_WithBackground = false;
            });
            if (engine::GameObject* spiral =
                    engine::Resources::LoadTemplate("templates/chisel/Spiral"))
                if (Floater* floater = spiral->GetComponent<Floater>()) floater->SetEnabled(false);
        }
        engine::SceneManager::SetBuildList(GameBoot::BuildList());
        // As the game on a fixed frame time: loads take one frame, so the minute is the same.
        engine::SceneManager::asyncLoadBudget = std::numeric_limits<double>::infinity();
        if (auto settings = engine::Resources::Resolve("ProjectSettings", {".json"}))
            if (!engine::LoadPhysicsSettings(*settings, &m_Error)) return;
        if (!engine::SceneManager::LoadSceneNow(GameBoot::BuildList().front())) {
            m_Error = "cannot load the boot scene";
            return;
        }
        m_Render = render;
        m_Ok = true;
    }

    ~GameRun() {
        engine::SceneManager::sceneLoaded.Remove(this);
        ThemeManagerScript::ReseedMilliseconds = nullptr;
        m_World.reset();
        engine::SceneManager::Reset();
        engine::Resources::Clear();
        engine::PlayerPrefs::Close();
        m_Window.Close();
        engine::AudioDevice::Close();
        std::error_code ec;
        if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder, ec);
    }

    bool ok() const { return m_Ok; }
    const std::string& error() const { return m_Error; }

    void Frame() {
        engine::Input::BeginFrame();
        m_Player.Feed(++m_Frame);
        m_World->Frame(kFrameTime);
        if (m_Render) {
            engine::SceneRenderer::Render(engine::Screen::width, engine::Screen::height);
            m_Window.Present(); // the finished picture is part of the frame's cost
        }
    }

private:
    engine::Window m_Window;
    std::filesystem::path m_Folder;
    std::unique_ptr<engine::World> m_World;
    AutoPlayer m_Player;
    int64_t m_Frame = 0;
    bool m_Render = false;
    bool m_Ok = false;
    std::string m_Error;
};

void RunGame(benchmark::State& state, bool render, bool scenery = true, bool effects = true) {
    GameRun run(render, scenery, effects);
    if (!run.ok()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    double triangles = 0.0, draws = 0.0, culledChunks = 0.0;
    for (auto _ : state) {
        run.Frame();
        triangles += double(engine::SceneRenderer::stats().triangles);
        draws += double(engine::SceneRenderer::stats().drawCalls);
        culledChunks += double(engine::SceneRenderer::stats().culledChunks);
    }
    if (render) {
        state.counters["triangles"] = triangles / double(state.iterations());
        state.counters["draws"] = draws / double(state.iterations());
        // Chunks of split meshes (the land tiles) left out of view, a frame.
        state.counters["culled_chunks"] = culledChunks / double(state.iterations());
    }
    // What the run did, to tell a fast run from one where nothing happened.
    ScoreManager* scores = ScoreManager::Instance();
    state.counters["score"] = scores ? double(scores->CurrentScore()) : 0.0;
    state.counters["carved_length"] = double(CarvingStats::carvedLength);
    state.counters["spirals_released"] = double(CarvingStats::spiralsReleased);
    state.counters["track_elements"] = double(RunStats::trackElementsCreated);
    state.counters["peak_rss_kb"] = double(RunStats::PeakRssKb());
}

void BM_GameFrame(benchmark::State& state) {
    RunGame(state, false);
}
BENCHMARK(BM_GameFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GameFrameWithoutScenery(benchmark::State& state) {
    RunGame(state, false, false);
}
BENCHMARK(BM_GameFrameWithoutScenery)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_GameFrameWithoutEffects(benchmark::State& state) {
    RunGame(state, false, true, false);
}
BENCHMARK(BM_GameFrameWithoutEffects)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_GameFrameBare(benchmark::State& state) {
    RunGame(state, false, false, false);
}
BENCHMARK(BM_GameFrameBare)->Iterations(kFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GameFrameRendered(benchmark::State& state) {
    RunGame(state, true);
}
BENCHMARK(BM_GameFrameRendered)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameFrameRenderedWithoutScenery(benchmark::State& state) {
    RunGame(state, true, false);
}
BENCHMARK(BM_GameFrameRenderedWithoutScenery)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
