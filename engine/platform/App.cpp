#include "engine/platform/App.h"

#include "engine/assets/AssetValidator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/JobPool.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/ContentDigest.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/FrameTimeHistogram.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RunRecorder.h"
#include "engine/platform/RunReport.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/Window.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <limits>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {
bool g_Quit = false;
bool g_Headless = false;
bool g_InteractiveAsked = false;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

void App::FocusChanged(World& world, bool hasFocus) {
    AudioDevice::SetPaused(!hasFocus);
    if (!hasFocus) Haptics::StopAll();
    world.ApplicationPause(!hasFocus);
    // A paused app may be ended without another word: what it saved must be on disk now.
    if (!hasFocus) BackgroundWriter::FlushAll();
}

void App::Quit() {
    g_Quit = true;
}
bool App::IsHeadless() {
    return g_Headless;
}
void App::MarkInteractive() {
    g_InteractiveAsked = true;
}

std::filesystem::path App::ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : here;
}

namespace {

// The project's settings (layer names, the collision matrix) come before any content, whose
// layers they name. The file is optional.
bool LoadProjectSettings(std::vector<LoadError>* problems) {
    auto file = Resources::Resolve("ProjectSettings", {".json"});
    if (!file) return true;
    std::string error;
    if (LoadPhysicsSettings(*file, &error)) return true;
    if (problems)
        problems->push_back({file->string(), "", error});
    else
        std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

// What the player reads when the run stops on a scene that cannot load: the scene, the first
// problems, and where the rest are.
std::string LoadFailureMessage(const std::string& scene, const std::vector<LoadError>& problems) {
    constexpr size_t shown = 5;
    std::string message = "The game cannot start: its scene \"" + scene + "\" cannot be loaded.\n";
    for (size_t i = 0; i < problems.size() && i < shown; ++i)
        message += "\n" + problems[i].ToString();
    if (problems.size() > shown)
        message += "\n... and " + std::to_string(problems.size() - shown) + " more in the log.";
    return message;
}

// Frame times of the run for the report, in milliseconds. Logic counts the frames after the first
// interactive one (the loading frames before it are the start-up's, which has fields of its
// own), or every frame of a run that never becomes interactive; rendering counts every drawn
// frame, up to and including its present.
void ReportFrameTimes(const char* name, const FrameTimeHistogram& times) {
    if (times.count() == 0) return;
    const std::string prefix = std::string(name) + "_ms_";
    RunReport::Set(prefix + "p50", RunReport::Value(times.Percentile(0.50) * 1000.0));
    RunReport::Set(prefix + "p99", RunReport::Value(times.Percentile(0.99) * 1000.0));
    RunReport::Set(prefix + "max", RunReport::Value(times.max() * 1000.0));
}

// A frame up to the first interactive one, for the report: where the start's time goes.
struct StartupFrame {
    double beginSeconds, logicSeconds, renderSeconds;
};

int64_t Microseconds(double seconds) {
    return static_cast<int64_t>(seconds * 1e6 + 0.5);
}

// The start's parts: opening the window and its context, building the first scene before the
// loop, then each frame's start (from the start of the run), logic and drawing (with its
// present; a screenshot's read-back is not counted).
void ReportStartup(double windowSeconds, double firstSceneSeconds,
                   const std::vector<StartupFrame>& frames) {
    RunReport::Set("startup_window_ms", RunReport::Value(windowSeconds * 1000.0));
    RunReport::Set("startup_first_scene_ms", RunReport::Value(firstSceneSeconds * 1000.0));
    RunReport::Records records;
    records.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        records.push_back({{"frame", int64_t(i + 1)},
                           {"begin_us", Microseconds(frames[i].beginSeconds)},
                           {"logic_us", Microseconds(frames[i].logicSeconds)},
                           {"render_us", Microseconds(frames[i].renderSeconds)}});
    RunReport::Set("startup_frames_us", RunReport::Value(std::move(records)));
}

// The namespaces of PlayerPrefs and BinaryPrefs: the saves a recording starts from.
constexpr const char* kSavedNamespaces[] = {"prefs", "binary"};

bool ReadSaves(const std::filesystem::path& file, std::vector<Recording::SavedValue>& saves,
               std::string* error) {
    KeyValueStore store;
    if (!store.Open(file, error)) return false;
    for (const char* ns : kSavedNamespaces) {
        auto entries = store.Entries(ns, error);
        if (!entries) return false;
        for (auto& entry : *entries)
            saves.push_back({ns, std::move(entry.key), std::move(entry.value)});
    }
    return true;
}

bool WriteSaves(const std::filesystem::path& file, const std::vector<Recording::SavedValue>& saves,
                std::string* error) {
    KeyValueStore store;
    if (!store.Open(file, error)) return false;
    for (const auto& saved : saves)
        if (!store.Set(saved.ns, saved.key, saved.value, error)) return false;
    return true;
}

// A fresh folder of its own for a replay's saves and analytics, removed at the end of the run.
std::optional<std::filesystem::path> MakeReplayFolder(std::string* error) {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "woodcurl-replay-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (ec || !::mkdtemp(name.data())) {
        if (error)
            *error = "cannot make a folder for the replay's saves: " +
                     std::string(ec ? ec.message() : std::strerror(errno));
        return std::nullopt;
    }
    return std::filesystem::path(name.data());
}

int ValidateAssets(AppHooks& hooks) {
    World world;
    RegisterEngineTypes();
    if (hooks.registerTypes) hooks.registerTypes();
    std::vector<LoadError> problems;
    LoadProjectSettings(&problems);
    AssetValidator::Skip("ProjectSettings");
    std::vector<LoadError> found = AssetValidator::ValidateAll();
    problems.insert(problems.end(), found.begin(), found.end());
    for (const LoadError& p : problems)
        std::printf("%s\n", p.ToString().c_str());
    std::printf("%zu problem%s in %zu checked assets\n", problems.size(),
                problems.size() == 1 ? "" : "s", AssetValidator::CheckedFiles());
    return problems.empty() ? 0 : 1;
}
} // namespace

int App::Run(const AppOptions& options, AppHooks& hooks) {
    g_Quit = false;
    g_Headless = options.headless;
    g_InteractiveAsked = false;
    Log::SetLevel(options.logLevel);
    const double startTime = Now();

    std::filesystem::path assets =
        options.assetsDir ? *options.assetsDir : ExecutableDir() / "assets";
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        // The reason matters when the name exists but cannot be looked at (too long, a loop
        // of symlinks, no permission).
        const std::string reason = ec ? " (" + ec.message() + ")" : "";
        std::fprintf(stderr, "No assets folder at %s%s (use --assets DIR)\n",
                     assets.string().c_str(), reason.c_str());
        return 2;
    }
    const std::vector<std::filesystem::path> roots = {assets, ExecutableDir() / "generated"};
    Resources::SetRoots(roots);
    if (options.validateAssets) return ValidateAssets(hooks);

    const Recording* replay = options.replay.get();
    // Both roots: the packed meshes come from content outside the assets folder.
    const std::string content = options.record || replay ? ContentDigest(roots) : std::string();
    if (replay && (replay->version != hooks.version || replay->content != content))
        std::fprintf(stderr,
                     "Replay: recorded with version %s and content %s, played with version %s and "
                     "content %s: the run may not play as recorded\n",
                     replay->version.c_str(), replay->content.c_str(), hooks.version.c_str(),
                     content.c_str());

    std::string error;
    // Output files are checked before the run that fills them, so a bad name costs no play.
    const std::pair<const char*, const std::optional<std::filesystem::path>*> outputs[] = {
        {"--report", &options.report},
        {"--screenshot", &options.screenshot},
        {"--record", &options.record}};
    for (const auto& [option, path] : outputs) {
        if (*path && !AtomicFile::CanReplace(**path, &error)) {
            std::fprintf(stderr, "%s: %s\n", option, error.c_str());
            return 2;
        }
    }
    ScriptedInput script;
    script.SetArea(static_cast<float>(options.width), static_cast<float>(options.height));
    if (options.inputScript && !script.Load(*options.inputScript, error)) {
        std::fprintf(stderr, "--input: %s\n", error.c_str());
        return 2;
    }
    if (replay)
        for (const ScriptedInput::Event& e : replay->events)
            script.Add(e);
    // Then the window: a run that cannot show anything stops before any state changes.
    Window window;
    const bool wantWindow = !options.headless || options.screenshot;
    if (!options.headless && !Platform::kBrowser && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "No display available (DISPLAY is not set); run with --headless\n");
        return 2;
    }
    // The window opens beside the start: the saves, the boot scene and the first scene's load
    // go on meanwhile, and a frame is drawn once it is open. A run that must play the same
    // everywhere (fixed frame time, recorded or replayed) waits for it here, so its frames
    // never depend on when the driver was ready.
    const bool waitForWindow = options.fixedDt || options.record || replay;
    // The audio device opens while the saves and the first scenes load, and is waited for
    // only by the first sound.
    bool audioStarted = false;
    const auto startAudio = [&audioStarted] {
        AudioDevice::SetPaused(false); // a new run starts focused
        AudioDevice::OpenInBackground();
        audioStarted = true;
    };
    if (wantWindow) {
        WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.title = hooks.title.empty() ? hooks.appName : hooks.title;
        settings.offscreen = options.headless;
        settings.vsync = !options.fixedDt;
        if (!waitForWindow) {
            // The threads the start needs are made before the window's: a thread made while
            // that one loads the driver waits for the dynamic loader (30 ms here). Until the
            // window is open, nothing the start saves is written: a run that cannot show
            // anything changes nothing on the disk.
            JobPool::Shared();
            BackgroundWriter::Hold();
            startAudio();
        }
        window.OpenInBackground(settings);
    }
    Screen::SetSize(options.width, options.height);
    if (options.safeArea) Screen::SetSafeArea(*options.safeArea);
    // Takes the opened window over; false when it could not open, which the window reported
    // (naming --headless when there is no display).
    auto windowOpened = [&] {
        std::string why;
        if (!window.FinishOpening(why)) return false;
        // A window can be given another size than asked (a high-density screen).
        if (window.drawableWidth() != Screen::width || window.drawableHeight() != Screen::height)
            Screen::SetSize(window.drawableWidth(), window.drawableHeight());
        if (!window.IsOffscreen()) Haptics::Open();
        // What the start saved meanwhile may reach the disk now.
        BackgroundWriter::Release();
        return true;
    };
    if (window.IsOpening() && (waitForWindow || window.OpeningDone()) && !windowOpened()) return 2;

    std::optional<std::filesystem::path> replayFolder;
    if (replay && !(replayFolder = MakeReplayFolder(&error))) {
        std::fprintf(stderr, "--replay: %s\n", error.c_str());
        return 2;
    }
    if (!DataFolder::Init(hooks.appName, replayFolder ? replayFolder : options.dataDir, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        if (replayFolder) std::filesystem::remove_all(*replayFolder, ec);
        return 2;
    }
    const std::filesystem::path prefsFile = DataFolder::Path() / "prefs.sqlite";
    Recording recording;
    if (options.record && !ReadSaves(prefsFile, recording.saves, &error)) {
        std::fprintf(stderr, "--record: cannot read the saves: %s\n", error.c_str());
        return 2;
    }
    if (replay && !WriteSaves(prefsFile, replay->saves, &error)) {
        std::fprintf(stderr, "--replay: cannot write the recorded saves: %s\n", error.c_str());
        std::filesystem::remove_all(*replayFolder, ec);
        return 2;
    }
    if (!audioStarted) startAudio();
    PlayerPrefs::Open(prefsFile, &error);

    int exitCode = 0;
    std::string exitReason = "frames";
    std::string firstScene;
    int64_t frames = 0;
    int64_t firstInteractiveFrame = -1;
    double firstInteractiveMs = 0.0;
    FrameTimeHistogram logicTimes, renderTimes;
    std::vector<StartupFrame> startupFrames;
    startupFrames.reserve(16);
    double firstSceneSeconds = 0.0;
    std::future<std::string> screenshot; // the failure, empty when written
    // A scene of the build list that cannot load leaves the player nothing to play: the run
    // stops there rather than showing an empty screen.
    std::string failedScene;
    std::vector<LoadError> failedProblems;
    bool windowFailed = false;
    SceneManager::sceneLoadFailed.Add(
        &failedScene, [&](const std::string& name, const std::vector<LoadError>& problems) {
            if (!failedScene.empty() || SceneManager::BuildIndexOf(name) < 0) return;
            failedScene = name;
            failedProblems = problems;
        });
    RunRecorder recorder(recording);
    const bool endProcess = options.endProcessWhenDone && !kLeakChecked;
    {
        // A process that ends with the run leaves its world to the operating system, as it does
        // the window: every component has heard that the application quits and the saves are
        // flushed below, and taking thousands of objects apart costs the end ten milliseconds.
        auto ownedWorld = std::make_unique<World>();
        World& world = *ownedWorld;
        Input::Reset();
        RegisterEngineTypes();
        if (hooks.registerTypes) hooks.registerTypes();
        const int32_t seed =
            options.seed
                ? *options.seed
                : static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        Random::InitState(seed);
        SceneManager::SetBuildList(hooks.buildList);
        // A run on a fixed frame time, or one recorded or replayed, must not depend on the
        // clock: its loads take one frame.
        SceneManager::asyncLoadBudget = waitForWindow ? std::numeric_limits<double>::infinity()
                                                      : SceneManager::kDefaultAsyncLoadBudget;
        if (options.record) {
            recording.version = hooks.version;
            recording.content = content;
            recording.seed = seed;
            recording.fixedDt = options.fixedDt;
            recording.width = Screen::width;
            recording.height = Screen::height;
            recording.scene = options.scene;
            recording.safeArea = options.safeArea;
            recording.exitWhenInteractive = options.exitWhenInteractive;
            if (hooks.recordSettings) recording.game = hooks.recordSettings();
            Input::SetObserver(&recorder);
        }
        if (!LoadProjectSettings(nullptr)) {
            exitCode = 1;
            exitReason = "error";
        }
        firstScene = !options.scene.empty()
                         ? options.scene
                         : (hooks.buildList.empty() ? std::string() : hooks.buildList.front());
        if (exitCode != 0) {
            // the settings were reported above
        } else if (const double sceneStart = Now();
                   firstScene.empty() || !SceneManager::LoadSceneNow(firstScene)) {
            std::fprintf(stderr, "Cannot load the scene \"%s\"\n", firstScene.c_str());
            exitCode = 1;
            exitReason = "error";
        } else {
            firstSceneSeconds = Now() - sceneStart;
            if (hooks.started) hooks.started();
            double last = Now();
            size_t nextFocus = 0;
            // A shown window follows the game's frame rate settings; fixed-time, replayed and
            // headless runs go as fast as they can. A web page's frames are the browser's.
            const bool paced =
                !Platform::kBrowser && !options.fixedDt && !replay && !options.headless;
            FrameLimiter limiter;
            bool vSync = !options.fixedDt;
            // One frame of the loop; false once the run is over. A web page calls it from its
            // own frame loop (BrowserPage::RunLoop); elsewhere it runs in a plain loop.
            auto step = [&]() -> bool {
                if (g_Quit || (options.frames >= 0 && frames >= options.frames)) return false;
                const int64_t frame = Time::frameCount + 1;
                recorder.BeginFrame(frame);
                Input::BeginFrame();
                if (window.IsOpen() && !window.IsOffscreen()) {
                    // A replay is fed by its recording; the window can only end it.
                    SdlEventResult events = PumpSdlEvents(window, !replay);
                    if (events.quit) {
                        recorder.Closed();
                        exitReason = "quit";
                        return false;
                    }
                    if (events.resized)
                        Screen::SetSize(window.drawableWidth(), window.drawableHeight());
                    if (events.focusChanged) {
                        recorder.FocusChanged(Input::hasFocus());
                        FocusChanged(world, Input::hasFocus());
                    }
                }
                if (replay) {
                    if (frame == replay->closedAtFrame) {
                        exitReason = "quit";
                        return false;
                    }
                    for (; nextFocus < replay->focusChanges.size() &&
                           replay->focusChanges[nextFocus].frame <= frame;
                         ++nextFocus) {
                        Input::SetFocus(replay->focusChanges[nextFocus].focus);
                        FocusChanged(world, Input::hasFocus());
                    }
                }
                // A built-in player looks at the world before the frame (a collider's bounds bring
                // the physics up to date), and when pending physics changes are applied decides
                // the order of Bullet's bodies; so they are applied here in every run, and a run
                // plays the same whether something looked or not (its replay has no player).
                if (PhysicsWorld* physics = PhysicsWorld::Find(world)) physics->Flush();
                script.Feed(frame);
                for (auto& source : hooks.inputs)
                    source->Feed(frame);

                double now = Now();
                float dt = options.fixedDt ? *options.fixedDt : static_cast<float>(now - last);
                if (replay && !options.fixedDt)
                    dt = replay->frameTimes[static_cast<size_t>(frame - 1)];
                if (options.record && !options.fixedDt) recorder.FrameTime(dt);
                last = now;
                Time::realtimeSinceStartup = now - startTime;
                world.Frame(dt);
                Haptics::Update(Time::unscaledDeltaTime);
                // The saves' writer thread cannot log; its failures are told here.
                BackgroundWriter::ReportFailures();
                const double logicEnd = Now();
                logicTimes.Add(logicEnd - now);
                if (firstInteractiveFrame < 0 && startupFrames.size() < startupFrames.capacity())
                    startupFrames.push_back({now - startTime, logicEnd - now, 0.0});
                ++frames;
                if (!failedScene.empty()) {
                    std::fprintf(stderr, "Cannot load the scene \"%s\"\n", failedScene.c_str());
                    exitCode = 1;
                    exitReason = "error";
                    return false;
                }
                const bool interactiveNow = g_InteractiveAsked && firstInteractiveFrame < 0;
                if (interactiveNow && options.exitWhenInteractive) g_Quit = true;
                const bool lastFrame = options.frames >= 0 && frames >= options.frames;
                // A frame that must be seen waits for the window: the first that takes input
                // and the last, whose picture may be asked for.
                if (window.IsOpening() &&
                    (window.OpeningDone() || interactiveNow || lastFrame || g_Quit) &&
                    !windowOpened()) {
                    windowFailed = true;
                    exitCode = 2;
                    exitReason = "error";
                    return false;
                }
                if (window.IsOpen()) {
                    if (hooks.render) hooks.render(Screen::width, Screen::height);
                    double screenshotSeconds = 0.0; // not the frame's: a run asked for it
                    if (options.screenshot && (lastFrame || g_Quit)) {
                        const double screenshotStart = Now();
                        // The last frame's picture is encoded while the run closes.
                        screenshot = std::async(
                            Platform::kWorkerThreads ? std::launch::async : std::launch::deferred,
                            [path = options.screenshot->string(), image = window.ReadPixels(),
                             width = options.width, height = options.height] {
                                std::string failure;
                                PngWriter::WriteSilently(path, image, width, height, &failure);
                                return failure;
                            });
                        screenshotSeconds = Now() - screenshotStart;
                    }
                    window.Present();
                    const double renderSeconds = Now() - logicEnd - screenshotSeconds;
                    renderTimes.Add(renderSeconds);
                    if (firstInteractiveFrame < 0 && !startupFrames.empty())
                        startupFrames.back().renderSeconds = renderSeconds;
                }
                if (interactiveNow) {
                    logicTimes.Clear(); // the loading frames are the start-up's
                    firstInteractiveFrame = frames;
                    firstInteractiveMs = (Now() - startTime) * 1000.0;
                    BrowserPage::Interactive();
                }
                if (paced) {
                    if (window.IsOpen() && FrameLimiter::vSync != vSync)
                        window.SetVSync(vSync = FrameLimiter::vSync);
                    const double wait =
                        limiter.WaitAfterFrame(Now(), FrameLimiter::targetFrameRate);
                    if (wait > 0.0)
                        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                }
                return true;
            };
            // In a page the call does not return: when the run ends the program exits there,
            // after the components hear that the application quits.
            BrowserPage::RunLoop(step, [&] {
                world.ApplicationQuit();
                BackgroundWriter::FlushAll();
                PlayerPrefs::Close();
                return exitCode;
            });
            if (windowFailed && endProcess) {
                // The run could not show anything: what its start saved stays unwritten.
                std::fflush(nullptr);
                std::_Exit(exitCode);
            }
            if (g_Quit && failedScene.empty() && !windowFailed)
                exitReason = options.exitWhenInteractive && firstInteractiveFrame == frames
                                 ? "interactive"
                                 : "quit";
            world.ApplicationQuit();
        }
        RunReport::Set("frames", RunReport::Value(int64_t{frames}));
        RunReport::Set("game_seconds", RunReport::Value(Time::time));
        RunReport::Set("wall_seconds", RunReport::Value(Now() - startTime));
        RunReport::Set("scene", RunReport::Value(SceneManager::GetActiveScene().name()));
        RunReport::Set("exit_reason", RunReport::Value(exitReason));
        if (firstInteractiveFrame >= 0) {
            RunReport::Set("first_interactive_frame", RunReport::Value(firstInteractiveFrame));
            RunReport::Set("first_interactive_ms", RunReport::Value(firstInteractiveMs));
        }
        ReportStartup(window.openSeconds(), firstSceneSeconds, startupFrames);
        ReportFrameTimes("logic", logicTimes);
        ReportFrameTimes("render", renderTimes);
        if (options.report && !RunReport::Write(*options.report, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            exitCode = exitCode ? exitCode : 1;
        }
        Input::SetObserver(nullptr);
        recording.frames = frames;
        if (options.record && !recording.Save(*options.record, &error)) {
            std::fprintf(stderr, "--record: %s\n", error.c_str());
            exitCode = exitCode ? exitCode : 1;
        }
        if (endProcess) (void)ownedWorld.release();
    }
    SceneManager::sceneLoadFailed.Remove(&failedScene);
    // A bounded run (--frames: tests, automated play) must not wait on a player.
    if (!failedScene.empty() && options.frames < 0)
        window.ShowError(hooks.title.empty() ? hooks.appName : hooks.title,
                         LoadFailureMessage(failedScene, failedProblems));
    Haptics::Close();
    // Everything saved in the background is on disk before the process may end.
    BackgroundWriter::FlushAll();
    PlayerPrefs::Close();
    // Nothing else touches the audio any more: an open device (taken over here, where the log
    // may be written) closes beside the window.
    std::thread audioClosing;
    if (!endProcess && !AudioDevice::IsSilent()) {
        if (Platform::kWorkerThreads)
            audioClosing = std::thread([] { AudioDevice::Close(); });
        else
            AudioDevice::Close();
    }
    if (endProcess)
        window.LeaveForExit();
    else
        window.Close();
    if (audioClosing.joinable()) audioClosing.join();
    if (screenshot.valid()) {
        const std::string failure = screenshot.get();
        if (!failure.empty()) {
            Log::Error(failure);
            exitCode = exitCode ? exitCode : 1;
        }
    }
    if (replayFolder) std::filesystem::remove_all(*replayFolder, ec);
    if (endProcess) {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

} // namespace engine
