/*
 * Queues scene loads and carries them out at fixed points of the world's frame. Plain loads run
 * whole in Update at the end of a frame; asynchronous ones are built there in steps and joined by
 * JoinBuilt as a later frame begins. Both routes share Prepare, Join and Fail with LoadSceneNow,
 * which skips the queue. The queue is strictly first in, first out, so an asynchronous load at the
 * front holds back everything behind it until it joins or fails.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/ContentLoader.h"

#include <algorithm>
#include <chrono>
#include <deque>

namespace engine {

struct SceneLoadAccess {
    static void Progress(AsyncOperation& op, float p) { op.m_Progress = p; }
    static void Done(AsyncOperation& op, bool failed) {
        // The result is stored before the event, so handlers of completed see the final state. On
        // failure the progress stays where it was.
        op.m_Failed = failed;
        op.m_Done = true;
        if (!failed) op.m_Progress = 1.0f;
        op.completed.Invoke(op);
    }
};

namespace {

struct PendingLoad {
    PendingLoad(std::string sceneName, LoadSceneMode loadMode,
                std::shared_ptr<AsyncOperation> operation = nullptr)
        : name(std::move(sceneName)), mode(loadMode), op(std::move(operation)) {}

    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op; // null for a plain LoadScene
    // Created by Prepare; still null when the scene's file was not found.
    std::unique_ptr<SceneBuilder> builder;
    // Held apart so that its address, which the builder keeps, survives moves of the load.
    std::unique_ptr<std::vector<LoadError>> errors = std::make_unique<std::vector<LoadError>>();
    std::filesystem::path file;
    bool begun = false;
    bool built = false; // every root object built: it joins as a frame begins
};

struct State {
    std::vector<std::string> buildList;
    std::deque<PendingLoad> queue;
    // The world whose frame events currently call this code; compared by address to notice a new
    // world.
    World* hooked = nullptr;
    bool destroyHook = false;
};

State& S() {
    static State state;
    return state;
}

// Both ways of queueing a load come through here, since without the frame hooks the queue would
// never be worked off. The destroy hook is added once, the frame hooks once for each world.
void EnsureHooked() {
    State& s = S();
    if (!s.destroyHook) {
        s.destroyHook = true;
        World::onWorldDestroying.Add(&s, [](World& w) {
            // Reset clears the pointer, so a new world is hooked even if it happens to get the
            // same address.
            if (S().hooked == &w) SceneManager::Reset();
        });
    }
    World& world = World::Current();
    if (s.hooked == &world) return;
    s.hooked = &world;
    world.onBeginFrame.Add(&s, [] { SceneManager::JoinBuilt(); });
    world.onEndOfFrame.Add(&s, [] { SceneManager::Update(); });
}

void LogErrors(const std::string& name, const std::vector<LoadError>& errors) {
    Log::Error("Scene ", name, " cannot be loaded:");
    for (const LoadError& e : errors)
        Log::Error("  ", e.ToString());
}

// Turns finished roots into a live scene. In Single mode the new scene becomes active before the
// old ones go, so there is an active scene throughout. The roots are adopted only after the old
// scenes were unloaded, and sceneLoaded comes last, when the scene has its objects.
Scene* Join(const std::string& name, const std::filesystem::path& file, LoadSceneMode mode,
            std::vector<GameObject*>& roots, const std::string& settings) {
    World& world = World::Current();
    Scene& scene = world.CreateScene(name, SceneManager::BuildIndexOf(name), file.string());
    scene.SetSettingsJson(settings);
    if (mode == LoadSceneMode::Single) {
        // Collected first and unloaded afterwards, so that unloading and its handlers do not
        // disturb the walk over the world's scene list.
        std::vector<Scene*> old;
        for (auto& s : world.Scenes())
            if (s->IsLive() && s.get() != &scene && s.get() != &world.DontDestroyOnLoadScene())
                old.push_back(s.get());
        world.SetActiveScene(scene);
        for (Scene* s : old) {
            // Raised before the unload, while handlers can still look at the scene.
            SceneManager::sceneUnloaded.Invoke(*s);
            world.UnloadScene(*s);
        }
        SceneManager::activeSceneChanged.Invoke(scene);
    }
    world.AdoptRoots(scene, roots);
    SceneManager::sceneLoaded.Invoke(scene, mode);
    return &scene;
}

// Finds the file and starts the builder, but builds no root yet. On false the reasons are in the
// load's error list, ready for Fail.
bool Prepare(PendingLoad& load) {
    load.begun = true;
    auto file = Resources::Resolve("scenes/" + load.name, {".json"});
    if (!file) {
        load.errors->push_back({"scenes/" + load.name, "", "no such scene"});
        return false;
    }
    load.file = *file;
    load.builder = std::make_unique<SceneBuilder>();
    return load.builder->Begin(*file, *load.errors);
}

// The log and sceneLoadFailed come first, then the operation, if there is one, ends as failed.
void Fail(PendingLoad& load) {
    LogErrors(load.name, *load.errors);
    SceneManager::sceneLoadFailed.Invoke(load.name, *load.errors);
    if (load.op) {
        SceneLoadAccess::Done(*load.op, true);
    }
}

} // namespace

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) {
    S().buildList = std::move(sceneNames);
}
const std::vector<std::string>& SceneManager::BuildList() {
    return S().buildList;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().buildList.size());
}

// A name listed twice gives its first index. A scene outside the list gives -1 and can still be
// loaded by name.
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& list = S().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    EnsureHooked();
    // Only queued: the current scenes stay untouched until Update runs at the end of a frame.
    S().queue.push_back(PendingLoad(name, mode));
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("No scene with build index ", buildIndex);
        return;
    }
    LoadScene(S().buildList[static_cast<size_t>(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    EnsureHooked();
    auto op = std::make_shared<AsyncOperation>();
    S().queue.push_back(PendingLoad(name, mode, op));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("No scene with build index ", buildIndex);
        auto op = std::make_shared<AsyncOperation>();
        // The operation is returned already finished, so a caller that waits for it to be done
        // does not wait forever.
        SceneLoadAccess::Done(*op, true);
        return op;
    }
    return LoadSceneAsync(S().buildList[static_cast<size_t>(buildIndex)], mode);
}

// Loads and joins within the call, ahead of anything queued, and returns null on failure. In
// Single mode the other scenes are gone on return, apart from the DontDestroyOnLoad one.
Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    PendingLoad load(name, mode);
    std::vector<GameObject*> roots;
    if (!Prepare(load) || !load.builder->Finish(roots)) {
        Fail(load);
        return nullptr;
    }
    return Join(name, load.file, mode, roots, load.builder->Settings());
}

void SceneManager::Update() {
    State& s = S();
    while (!s.queue.empty()) {
        PendingLoad& load = s.queue.front();
        if (!load.op) {
            // Moved out and popped before any handler can run: a handler may queue more loads or
            // call Reset, which clears the queue and would leave the reference dangling. A plain
            // load queued by a handler is still handled in this same loop.
            PendingLoad done = std::move(load);
            s.queue.pop_front();
            std::vector<GameObject*> roots;
            if (!Prepare(done) || !done.builder->Finish(roots))
                Fail(done);
            else
                Join(done.name, done.file, done.mode, roots, done.builder->Settings());
            continue;
        }
        // An asynchronous load takes steps (reading the file, then one root object each) until
        // its budget for the frame is spent, and at least one step a frame.
        const auto start = std::chrono::steady_clock::now();
        const auto spent = [&start] {
            // The budget is in seconds. It is tested only after a step, so one slow root can
            // overrun it, but a load advances even with a budget of zero.
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                       .count() >= asyncLoadBudget;
        };
        if (!load.begun) {
            if (!Prepare(load)) {
                PendingLoad failed = std::move(load);
                s.queue.pop_front();
                Fail(failed);
                // The next load in the queue starts at once, with a fresh budget.
                continue;
            }
            SceneLoadAccess::Progress(*load.op, 0.05f);
            if (spent()) return;
        }
        const SceneBuilder& builder = *load.builder;
        const auto allBuilt = [&builder] { return builder.BuiltRoots() >= builder.TotalRoots(); };
        while (!load.built) {
            // Known at once after the last root, so that the join does not wait a frame more.
            if (allBuilt() || !load.builder->BuildNext() || allBuilt()) {
                load.built = true;
                break;
            }
            // At least 1, to keep the division below defined.
            size_t total = std::max<size_t>(1, load.builder->TotalRoots());
            // Building fills the range from 0.05 to 0.9: with 2 of 4 roots built, 0.05 + 0.85 *
            // 0.5 gives 0.475. The value 1 is left for Done, after the join.
            SceneLoadAccess::Progress(
                *load.op,
                std::min(0.9f, 0.05f + 0.85f * static_cast<float>(load.builder->BuiltRoots()) /
                                           static_cast<float>(total)));
            if (spent()) break;
        }
        if (load.built) SceneLoadAccess::Progress(*load.op, 0.9f);
        // A built scene joins as the next frame begins (JoinBuilt), so that its Awake, Start
        // and first Update come before its first picture: a frame drawn between its Awake and
        // its Start would show a scene that has not started (and cost a whole frame).
        return;
    }
}

void SceneManager::JoinBuilt() {
    State& s = S();
    while (!s.queue.empty()) {
        PendingLoad& load = s.queue.front();
        // A plain load at the front is left to Update. A built scene whose activation is not
        // allowed stays at the front with progress 0.9, and the loads behind it wait too.
        if (!load.op || !load.built || !load.op->allowSceneActivation) return;
        PendingLoad done = std::move(load);
        s.queue.pop_front();
        std::vector<GameObject*> roots;
        // A failed load gives way to the next one in the same call, whereas a successful join ends
        // it, so at most one scene joins per frame start.
        if (!done.builder->Finish(roots)) {
            Fail(done);
            continue;
        }
        Join(done.name, done.file, done.mode, roots, done.builder->Settings());
        // Comes after Join, so completed is raised after sceneLoaded, with the scene already in
        // the world.
        SceneLoadAccess::Done(*done.op, false);
        return;
    }
}

void SceneManager::UnloadScene(Scene& scene) {
    sceneUnloaded.Invoke(scene);
    World::Current().UnloadScene(scene);
}

void SceneManager::Reset() {
    State& s = S();
    s.queue.clear();
    // Unhooks only if the hooked world is still the current one; otherwise the pointer is just
    // dropped without being used.
    if (s.hooked && World::HasCurrent() && &World::Current() == s.hooked) {
        s.hooked->onBeginFrame.Remove(&s);
        s.hooked->onEndOfFrame.Remove(&s);
    }
    s.hooked = nullptr;
}

Scene& SceneManager::GetActiveScene() {
    return World::Current().ActiveScene();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    World& world = World::Current();
    // The DontDestroyOnLoad scene can never be made active, nor can a scene that is no longer
    // live.
    if (!scene.IsLive() || &scene == &world.DontDestroyOnLoadScene()) return false;
    world.SetActiveScene(scene);
    activeSceneChanged.Invoke(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    return World::Current().FindScene(name);
}

int SceneManager::sceneCount() {
    int n = 0;
    World& world = World::Current();
    for (auto& s : world.Scenes())
        if (s->IsLive() && s.get() != &world.DontDestroyOnLoadScene()) ++n;
    return n;
}

// Skips the same scenes as sceneCount, so valid indices run from 0 to sceneCount() - 1; others,
// negative ones included, give null.
Scene* SceneManager::GetSceneAt(int index) {
    World& world = World::Current();
    for (auto& s : world.Scenes()) {
        if (!s->IsLive() || s.get() == &world.DontDestroyOnLoadScene()) continue;
        // Counts down over eligible scenes: for index 1 the first one lowers it to 0 and the
        // second is returned.
        if (index-- == 0) return s.get();
    }
    return nullptr;
}

} // namespace engine
