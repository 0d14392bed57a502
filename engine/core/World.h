#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Collider;
struct Collision;

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// Everything that lives in a running game: the scenes with their objects, the frame loop and its
// schedules (starts, destroys, coroutines). One world is current at a time; a test makes its own.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Scenes.
    Scene& CreateScene(std::string name, int buildIndex = -1, std::string path = {});
    Scene& ActiveScene() { return *m_Active; }
    void SetActiveScene(Scene& scene);
    Scene& DontDestroyOnLoadScene() { return *m_DontDestroy; }
    Scene& AssetScene() { return *m_Assets; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_Scenes; }
    Scene* FindScene(const std::string& name) const;
    // Destroys every object of `scene` now and removes it.
    void UnloadScene(Scene& scene);
    void MoveGameObjectToScene(GameObject& root, Scene& scene);
    void DontDestroyOnLoad(GameObject& object);

    // Objects.
    GameObject& CreateGameObject(std::string name, Scene* scene, Transform* parent,
                                 std::unique_ptr<Transform> transform = nullptr);
    void Destroy(Object& object, float delay);
    void DestroyImmediate(Object& object);
    // Every object of the live scenes, depth first in hierarchy order.
    void ForEachGameObject(const std::function<void(GameObject&)>& visit,
                           bool includeInactive) const;

    // One frame after input: clock, fixed steps, starts, updates, coroutines, tweens, late
    // updates and end-of-frame destroys.
    void Frame(float realDeltaSeconds);
    void ApplicationPause(bool paused);
    void ApplicationQuit();

    // Hooks of engine modules, in frame order.
    Event<> onBeginFrame;              // after the frame's clocks advance, before the fixed steps
    Event<float> onFixedStep;          // after FixedUpdate, once per fixed step (physics)
    Event<> onBeforeUpdate;            // after the fixed steps, before Start and Update
    Event<float, float> onTweenUpdate; // (deltaTime, unscaledDeltaTime)
    Event<> onBeforeLateUpdate;
    Event<> onEndOfFrame; // after the end-of-frame destroys
    Event<Scene&> onSceneUnloading;
    // Before a world tears down its objects (caches of loaded assets clear themselves).
    static inline Event<World&> onWorldDestroying;

    // Coroutines.
    Coroutine StartCoroutine(Component& owner, Routine routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopCoroutines(Component& owner);
    size_t RunningCoroutines() const;

    // Physics contacts reach components through these.
    static void SendTrigger(Component& target, ContactPhase phase, Collider& other);
    static void SendCollision(Component& target, ContactPhase phase, const Collision& collision);

    // Used by GameObject and Component.
    void AddComponent(GameObject& object, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool value);
    void SetEnabled(Component& component, bool value);
    void Reparent(Transform& child, Transform* parent);
    // Moves roots into `scene` and then runs their lifecycle, so that every hook already sees all
    // of them (a scene load).
    void AdoptRoots(Scene& scene, std::span<GameObject* const> roots);

private:
    struct PendingDestroy {
        Ref<Object> target;
        double due;
        bool endOfFrame;
    };

    void RefreshActive(GameObject& object);
    void RefreshActive(std::span<GameObject* const> roots);
    static void CollectActivation(GameObject& go, std::vector<Ref<GameObject>>& changed);
    void Enable(Component& c);
    void Disable(Component& c);
    void FlushStarts();
    void RunCoroutines();
    bool ResumeReady(CoroutineState& state);
    void ProcessDestroys(bool all);
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    void RemoveRoot(GameObject& object);
    void SetSceneRecursive(GameObject& object, Scene* scene);
    void DeleteGraveyard();

    std::vector<std::unique_ptr<Scene>> m_Scenes;
    Scene* m_Active = nullptr;
    Scene* m_DontDestroy = nullptr;
    Scene* m_Assets = nullptr;
    int m_NextSceneHandle = 1;

    std::vector<Component*> m_Running; // enabled components on active objects, in order
    bool m_RunningHoles = false;
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<PendingDestroy> m_Destroys;
    std::vector<std::shared_ptr<CoroutineState>> m_Coroutines;
    std::vector<std::unique_ptr<Object>> m_Graveyard; // destroyed, deleted after the frame step
    double m_FixedAccumulator = 0.0;
    int m_CallbackDepth = 0;
    World* m_Previous = nullptr;
};

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Current().ForEachGameObject(
        [&](GameObject& go) {
            if (found) return;
            for (auto& c : go.components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (includeInactive || c->isActiveAndEnabled()) {
                        found = t;
                        return;
                    }
                }
            }
        },
        includeInactive);
    return found;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Current().ForEachGameObject(
        [&](GameObject& go) {
            for (auto& c : go.components())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    if (includeInactive || c->isActiveAndEnabled()) out.push_back(t);
        },
        includeInactive);
    return out;
}

inline void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

} // namespace engine
