#pragma once

#include "engine/core/Event.h"
#include "engine/reflect/ContentLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. `progress` goes from 0 to 0.9 while the objects are built (root
// objects for up to SceneManager::asyncLoadBudget seconds a frame) and to 1 when the scene has
// joined the world.
class AsyncOperation {
public:
    float progress() const { return m_Progress; }
    bool isDone() const { return m_Done; }
    bool failed() const { return m_Failed; }
    // While false the load stops at 0.9, built but not yet joined.
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    friend struct SceneLoadAccess;
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_Failed = false;
};

// Scenes by name or build index (index 0 is the boot scene), loaded from assets/scenes/<Name>.json.
// A single load replaces every scene but the objects kept with DontDestroyOnLoad; an additive
// load keeps them. Loads take effect at the end of the frame that asked for them.
class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> sceneNames);
    static const std::vector<std::string>& BuildList();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(const std::string& name);

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation>
    LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation>
    LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads now, outside the frame loop (start-up, tests). Null when the scene cannot be loaded.
    static Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(Scene& scene);

    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    // Runs the loads that are due (called at the end of every frame).
    static void Update();
    // Lets in an asynchronous load whose objects are all built (called as every frame begins,
    // before its fixed steps): its scene starts in the frame it joins.
    static void JoinBuilt();
    // Forgets queued loads (a new world, a test).
    static void Reset();

    // Wall time an asynchronous load may spend building in one frame. It always builds at least
    // one root object a frame, so 0 is one root a frame; infinity builds the scene in one frame
    // (what the app uses with a fixed frame time, so that a run does not depend on the clock).
    // The default keeps a loading screen at 30 frames a second on a 60 Hz display: 20 ms of
    // building and the frame's own drawing fit in two of its frames. Each loading frame is also
    // a frame drawn, so a smaller budget spends more of the load drawing the loading screen.
    static constexpr double kDefaultAsyncLoadBudget = 0.020;
    static inline double asyncLoadBudget = kDefaultAsyncLoadBudget;

    static inline Event<Scene&, LoadSceneMode> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
    static inline Event<Scene&> activeSceneChanged;
    // A load that failed, with its problems (already logged).
    static inline Event<const std::string&, const std::vector<LoadError>&> sceneLoadFailed;
};

} // namespace engine
