/*
 * Runs the scenes, object lifecycles, frame loop and coroutines of one world. Activation changes
 * first settle the flags of a whole subtree and then deliver Awake, OnEnable or OnDisable, while
 * Start waits in a queue until the next frame's update phase. Hooks may change the world at almost
 * any point, so lists are copied, indexed or left with holes, and destroyed objects stay in a
 * graveyard until the frame's loops are over. Stopped coroutines are likewise only marked and
 * swept later.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
World* g_Current = nullptr;

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    // Parents come before their children, which also sets the hook order when a subtree is
    // destroyed.
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectSubtree(child->gameObject(), out);
}

// Keeps the world's callback depth for code that must know whether it runs inside a hook.
struct HookScope {
    int& depth;
    explicit HookScope(int& d) : depth(d) { ++depth; }
    ~HookScope() { --depth; }
};
} // namespace

World::World() {
    // Worlds nest: the newest one becomes current, and its destructor gives the place back to the
    // previous one.
    m_Previous = g_Current;
    g_Current = this;
    Time::Reset();
    m_Assets = &CreateScene("Assets");
    // Scenes start out live; clearing the flag before anything is put in keeps templates from
    // being activated.
    m_Assets->m_Live = false;
    m_DontDestroy = &CreateScene("DontDestroyOnLoad");
    m_Active = &CreateScene("Untitled");
}

World::~World() {
    onWorldDestroying.Invoke(*this);
    // Live scenes first so that their OnDestroy hooks may still read templates.
    for (auto it = m_Scenes.rbegin(); it != m_Scenes.rend(); ++it) {
        Scene& scene = **it;
        // Copied because each destruction takes its root out of m_Roots.
        std::vector<GameObject*> roots = scene.m_Roots;
        for (GameObject* root : roots)
            DestroyGameObjectNow(*root);
    }
    for (auto& state : m_Coroutines)
        if (state->handle) state->handle.destroy();
    m_Coroutines.clear();
    DeleteGraveyard();
    if (g_Current == this) g_Current = m_Previous;
}

World& World::Current() {
    // Aborts instead of returning null, so callers may use the result unchecked; HasCurrent is the
    // way to ask first.
    if (!g_Current) {
        Log::Error("No world is running: create an engine::World first");
        std::abort();
    }
    return *g_Current;
}

bool World::HasCurrent() {
    return g_Current != nullptr;
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string name, int buildIndex, std::string path) {
    auto scene = std::make_unique<Scene>();
    scene->m_Name = std::move(name);
    scene->m_BuildIndex = buildIndex;
    scene->m_Path = std::move(path);
    scene->m_Handle = m_NextSceneHandle++;
    // Scenes are held by pointer, so references to them stay valid when this vector grows.
    m_Scenes.push_back(std::move(scene));
    return *m_Scenes.back();
}

void World::SetActiveScene(Scene& scene) {
    // The asset and DontDestroyOnLoad scenes are silently refused, because new root objects go to
    // the active scene by default.
    if (scene.IsLive() && &scene != m_DontDestroy) m_Active = &scene;
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : m_Scenes)
        if (s->m_Name == name && s.get() != m_Assets && s.get() != m_DontDestroy) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == m_Assets || &scene == m_DontDestroy) return;
    // Listeners are told while the scene's objects still exist.
    onSceneUnloading.Invoke(scene);
    std::vector<GameObject*> roots = scene.m_Roots;
    for (GameObject* root : roots)
        DestroyGameObjectNow(*root);
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // Keeps the scene alive past the erase, since the active-scene check below still needs its
    // address.
    std::unique_ptr<Scene> owned = std::move(*it);
    m_Scenes.erase(it);
    if (m_Active == owned.get()) {
        m_Active = nullptr;
        // There is no break, so the most recently created remaining scene becomes active. If none
        // is left, a new one is made so that m_Active does not stay null.
        for (auto& s : m_Scenes)
            if (s.get() != m_Assets && s.get() != m_DontDestroy) m_Active = s.get();
        if (!m_Active) m_Active = &CreateScene("Untitled");
    }
}

void World::MoveGameObjectToScene(GameObject& root, Scene& scene) {
    if (root.transform().parent()) {
        Log::Warning("Only a root object can move to another scene: ", root.name);
        return;
    }
    if (root.m_Scene == &scene) return;
    // Must come before the scene pointer changes, because RemoveRoot looks the object up through
    // m_Scene.
    RemoveRoot(root);
    scene.m_Roots.push_back(&root);
    SetSceneRecursive(root, &scene);
    // Moving between the asset scene and a live one changes whether the object may be active, so
    // hooks can run here.
    RefreshActive(root);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole hierarchy moves, since only roots can change scene; UnloadScene refuses the target
    // scene, which is what keeps the objects.
    GameObject& root = object.transform().root().gameObject();
    MoveGameObjectToScene(root, *m_DontDestroy);
}

void World::RemoveRoot(GameObject& object) {
    if (!object.m_Scene) return;
    auto& roots = object.m_Scene->m_Roots;
    auto it = std::find(roots.begin(), roots.end(), &object);
    if (it != roots.end()) roots.erase(it);
}

void World::SetSceneRecursive(GameObject& object, Scene* scene) {
    object.m_Scene = scene;
    for (Transform* child : object.transform().m_Children)
        SetSceneRecursive(child->gameObject(), scene);
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateGameObject(std::string name, Scene* scene, Transform* parent,
                                    std::unique_ptr<Transform> transform) {
    if (!transform) transform = std::make_unique<Transform>();
    // Owned by the world through raw pointers until destruction hands it to the graveyard.
    GameObject* go = new GameObject(std::move(name), std::move(transform));
    if (parent) {
        // A parent's scene takes precedence over the scene argument.
        go->m_Scene = parent->gameObject().m_Scene;
        parent->m_Children.push_back(go->m_Transform);
        go->m_Transform->m_Parent = parent;
    } else {
        go->m_Scene = scene ? scene : m_Active;
        go->m_Scene->m_Roots.push_back(go);
    }
    // Comes last because activation depends on the scene and parent links set above.
    RefreshActive(*go);
    return *go;
}

void World::ForEachGameObject(const std::function<void(GameObject&)>& visit,
                              bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
        // Returning skips the children too, as nothing below an inactive object is active. The
        // loops walk the real lists, so visit must not add, remove or reorder roots or children
        // along the way.
        if (!includeInactive && !go.m_ActiveInHierarchy) return;
        if (go.IsDestroying()) return;
        visit(go);
        for (Transform* child : go.transform().m_Children)
            walk(child->gameObject());
    };
    for (auto& scene : m_Scenes) {
        if (!scene->IsLive()) continue;
        for (GameObject* root : scene->m_Roots)
            walk(*root);
    }
}

void World::AddComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_GameObject = &object;
    object.m_Components.push_back(std::move(component));
    // On an inactive object Awake is put off until RefreshActive first finds it active.
    if (!object.m_ActiveInHierarchy) return;
    // Awake may destroy the component, and this Ref then reads null.
    Ref<Component> alive(c);
    c.m_Awoken = true;
    {
        HookScope scope(m_CallbackDepth);
        c.Awake();
    }
    // Awake may also have changed the enabled flag or the object's state. The last test prevents a
    // second OnEnable when such a change has already delivered it.
    if (alive && c.m_Enabled && object.m_ActiveInHierarchy && !c.m_EnableDelivered) Enable(c);
}

void World::SetActive(GameObject& object, bool value) {
    if (object.m_ActiveSelf == value) return;
    object.m_ActiveSelf = value;
    RefreshActive(object);
}

void World::SetEnabled(Component& c, bool value) {
    if (c.m_Enabled == value) return;
    c.m_Enabled = value;
    // The flag is kept even when no hook can run now; RefreshActive reads it on the next
    // activation.
    if (!c.m_GameObject || !c.m_GameObject->m_ActiveInHierarchy || c.IsDestroying()) return;
    if (value && !c.m_EnableDelivered)
        Enable(c);
    else if (!value && c.m_EnableDelivered)
        Disable(c);
}

void World::RefreshActive(GameObject& go) {
    GameObject* one = &go;
    RefreshActive(std::span<GameObject* const>(&one, 1));
}

// Phase one of an activation change: the flags of the whole subtree, so that every hook of
// phase two already sees the final activeInHierarchy of all objects.
void World::CollectActivation(GameObject& go, std::vector<Ref<GameObject>>& changed) {
    if (go.IsDestroying()) return;
    Transform* parent = go.transform().parent();
    bool want = go.activeSelf() && go.scene() && go.scene()->IsLive() &&
                (!parent || parent->gameObject().activeInHierarchy());
    // If this object's state does not change, neither does that of its descendants, so the subtree
    // is skipped.
    if (want == go.activeInHierarchy()) return;
    go.m_ActiveInHierarchy = want;
    changed.emplace_back(go);
    // Children come after the flag is set because they read it from their parent.
    for (Transform* child : go.transform().children())
        CollectActivation(child->gameObject(), changed);
}

void World::RefreshActive(std::span<GameObject* const> roots) {
    std::vector<Ref<GameObject>> changed;
    // All roots are flagged before the first hook, so objects activated together see each other as
    // active.
    for (GameObject* root : roots)
        CollectActivation(*root, changed);

    std::vector<Ref<Component>> components;
    for (Ref<GameObject>& ref : changed) {
        GameObject* go = ref.get();
        if (!go || go->IsDestroying()) continue;
        const bool active = go->m_ActiveInHierarchy;
        components.clear();
        // Copied as Refs since a hook may add or destroy components. An added one gets its hooks
        // from AddComponent.
        for (auto& c : go->m_Components)
            components.emplace_back(c.get());
        for (Ref<Component>& cref : components) {
            Component* c = cref.get();
            if (!c || c->IsDestroying()) continue;
            // A hook may have flipped the object again; that change ran its own hooks.
            if (go->m_ActiveInHierarchy != active) break;
            if (active) {
                if (!c->m_Awoken) {
                    // Set before the call so that an activation change inside Awake cannot run it
                    // twice.
                    c->m_Awoken = true;
                    HookScope scope(m_CallbackDepth);
                    c->Awake();
                }
                if (cref && c->m_Enabled && go->m_ActiveInHierarchy && !c->m_EnableDelivered)
                    Enable(*c);
            } else {
                if (c->m_EnableDelivered) Disable(*c);
                // Deactivating the object stops coroutines even on disabled components, whereas
                // SetEnabled(false) leaves them running.
                StopCoroutines(*c);
            }
        }
    }
}

void World::Enable(Component& c) {
    // All bookkeeping precedes OnEnable, so a hook that disables the component again finds a
    // complete state to undo.
    c.m_EnableDelivered = true;
    if (c.ReceivesUpdates()) {
        // Remembers the slot so that Disable can clear it without a search.
        c.m_ActiveIndex = static_cast<int32_t>(m_Running.size());
        m_Running.push_back(&c);
    }
    // Start runs once per component, and the queued flag keeps repeated toggling from adding a
    // second entry.
    if (!c.m_Started && !c.m_StartQueued) {
        c.m_StartQueued = true;
        m_StartQueue.emplace_back(c);
    }
    HookScope scope(m_CallbackDepth);
    c.OnEnable();
}

void World::Disable(Component& c) {
    c.m_EnableDelivered = false;
    if (c.m_ActiveIndex >= 0) {
        // Leaves a hole instead of erasing, because a frame loop may be walking this list by
        // index. Disabling B in A, B, C gives A, null, C until Compact runs.
        m_Running[c.m_ActiveIndex] = nullptr;
        c.m_ActiveIndex = -1;
        m_RunningHoles = true;
    }
    HookScope scope(m_CallbackDepth);
    c.OnDisable();
}

void World::Reparent(Transform& child, Transform* parent) {
    GameObject& go = child.gameObject();
    if (parent == child.m_Parent) return;
    // A cycle would make the walks up the parent chain and down the children endless.
    if (parent && (parent == &child || parent->IsChildOf(child))) {
        Log::Warning("Cannot parent ", go.name, " under its own descendant");
        return;
    }
    if (child.m_Parent) {
        auto& siblings = child.m_Parent->m_Children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &child));
    } else {
        RemoveRoot(go);
    }
    child.m_Parent = parent;
    if (parent) {
        parent->m_Children.push_back(&child);
        // The whole subtree takes the new parent's scene, which may also change whether it can be
        // active.
        SetSceneRecursive(go, parent->gameObject().m_Scene);
    } else {
        Scene* scene = go.m_Scene ? go.m_Scene : m_Active;
        scene->m_Roots.push_back(&go);
        SetSceneRecursive(go, scene);
    }
    // World values depend on the parent, so the cached ones are stale now. Activation hooks come
    // last and see the finished hierarchy.
    child.MarkDirty();
    child.OnParentChanged();
    RefreshActive(go);
}

void World::AdoptRoots(Scene& scene, std::span<GameObject* const> roots) {
    for (GameObject* root : roots) {
        // An object with a parent is not moved, but it still takes part in the refresh below.
        if (root->transform().parent()) continue;
        RemoveRoot(*root);
        scene.m_Roots.push_back(root);
        SetSceneRecursive(*root, &scene);
    }
    // One call for all roots, so no Awake runs before the whole batch is in place and flagged.
    RefreshActive(roots);
}

void World::Destroy(Object& object, float delay) {
    if (!object.IsAlive() || object.IsDestroying()) return;
    if (dynamic_cast<Transform*>(&object)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    // At time 10, a delay of 2.5 is due at 12.5 and goes at the end of the first frame to reach
    // it. Without a delay the entry is flagged to go at the next processing.
    m_Destroys.push_back({Ref<Object>(object), Time::time + std::max(0.0f, delay), delay <= 0.0f});
    // The reversed comparison puts the earliest due time at the front. ProcessDestroys must pop
    // with the same ordering or the heap breaks.
    std::push_heap(m_Destroys.begin(), m_Destroys.end(),
                   [](const PendingDestroy& a, const PendingDestroy& b) { return a.due > b.due; });
}

void World::DestroyImmediate(Object& object) {
    if (!object.IsAlive() || object.IsDestroying()) return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject");
            return;
        }
        DestroyComponentNow(*c);
    }
}

void World::ProcessDestroys(bool all) {
    auto later = [](const PendingDestroy& a, const PendingDestroy& b) { return a.due > b.due; };
    // A min-heap on the due time: only due entries are touched, however many wait.
    while (!m_Destroys.empty()) {
        const PendingDestroy& top = m_Destroys.front();
        // The front is the earliest entry, so if it is not due, nothing behind it is.
        if (!all && !top.endOfFrame && top.due > Time::time) break;
        std::pop_heap(m_Destroys.begin(), m_Destroys.end(), later);
        // Copied out before the pop, since the hooks run below may push new requests into this
        // heap.
        Ref<Object> target = m_Destroys.back().target;
        m_Destroys.pop_back();
        // An object queued twice, or destroyed in the meantime, reads as null here and is skipped.
        if (Object* o = target.get()) DestroyImmediate(*o);
    }
}

// Works in stages over the whole subtree: mark, disable, OnDestroy, unlink, kill. Each stage
// finishes before the next, so no OnDestroy runs while another object of the subtree is still
// waiting for its OnDisable.
void World::DestroyGameObjectNow(GameObject& root) {
    if (root.IsDestroying() || !root.IsAlive()) return;
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    for (GameObject* go : all) {
        // Marking comes first so that a nested destroy request from a hook returns at once and
        // activation changes skip these objects.
        go->m_Destroying = true;
        for (auto& c : go->m_Components)
            c->m_Destroying = true;
    }
    for (GameObject* go : all) {
        for (auto& c : go->m_Components) {
            if (c->m_EnableDelivered) Disable(*c);
            StopCoroutines(*c);
        }
        go->m_ActiveInHierarchy = false;
    }
    for (GameObject* go : all) {
        // Rereads the size each time, so a component added by an OnDestroy hook does not upset the
        // loop.
        for (size_t i = 0; i < go->m_Components.size(); ++i) {
            Component& c = *go->m_Components[i];
            // A component whose Awake never ran gets no OnDestroy either.
            if (c.m_Awoken) {
                HookScope scope(m_CallbackDepth);
                c.OnDestroy();
            }
        }
    }
    // Only the root is cut from its surroundings; links inside the dead subtree remain.
    if (Transform* parent = root.m_Transform->m_Parent) {
        auto& siblings = parent->m_Children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), root.m_Transform));
        root.m_Transform->m_Parent = nullptr;
    } else {
        RemoveRoot(root);
    }
    for (GameObject* go : all) {
        for (auto& c : go->m_Components)
            c->Kill();
        go->Kill();
        go->m_Scene = nullptr;
        // Takes ownership but frees nothing yet, as a hook of this very object may still be on the
        // call stack.
        m_Graveyard.emplace_back(go);
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.IsDestroying() || !c.IsAlive()) return;
    c.m_Destroying = true;
    if (c.m_EnableDelivered) Disable(c);
    StopCoroutines(c);
    if (c.m_Awoken) {
        HookScope scope(m_CallbackDepth);
        c.OnDestroy();
    }
    c.Kill();
    auto& list = c.m_GameObject->m_Components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Ownership moves to the graveyard before the empty slot is erased, so a component can
        // destroy itself from its own method.
        m_Graveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::DeleteGraveyard() {
    // Deleting may destroy coroutine frames or components that destroy more; take turns.
    while (!m_Graveyard.empty()) {
        std::vector<std::unique_ptr<Object>> dead;
        // The swap lets destructors add to m_Graveyard while this batch is being cleared.
        dead.swap(m_Graveyard);
        dead.clear();
    }
}

void World::Compact() {
    if (!m_RunningHoles) return;
    size_t out = 0;
    for (size_t i = 0; i < m_Running.size(); ++i) {
        Component* c = m_Running[i];
        if (!c) continue;
        // Disable relies on this index, so it must follow the move: closing the hole in A, null, C
        // takes C from 2 to 1.
        c->m_ActiveIndex = static_cast<int32_t>(out);
        m_Running[out++] = c;
    }
    m_Running.resize(out);
    m_RunningHoles = false;
}

// ---------------------------------------------------------------- frame

void World::FlushStarts() {
    // The size is reread, so components enabled by a Start hook are started in this same flush.
    for (size_t i = 0; i < m_StartQueue.size(); ++i) {
        Component* c = m_StartQueue[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component that is disabled now can be queued again by
        // its next Enable.
        c->m_StartQueued = false;
        if (c->m_Started || c->IsDestroying() || !c->m_EnableDelivered) continue;
        c->m_Started = true;
        HookScope scope(m_CallbackDepth);
        c->Start();
    }
    m_StartQueue.clear();
}

void World::Frame(float realDeltaSeconds) {
    // Caps a long stall: with the default settings and an empty accumulator, a 2-second hitch
    // counts as a third of a second and causes 16 fixed steps instead of 100.
    float unscaled = std::clamp(realDeltaSeconds, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = unscaled * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += unscaled;
    ++Time::frameCount;
    onBeginFrame.Invoke();

    m_FixedAccumulator += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    // A 0.05-second frame runs two steps of 0.02 and carries 0.01 over. The small tolerance admits
    // a step that rounding left just short, and the first test prevents an endless loop when the
    // step is zero.
    while (Time::fixedDeltaTime > 0.0f && m_FixedAccumulator >= Time::fixedDeltaTime - 1e-7) {
        Time::inFixedTimeStep = true;
        // Fixed hooks read the step length from deltaTime; the frame's own value returns after
        // each step.
        Time::deltaTime = Time::fixedDeltaTime;
        // Fixed up front, so components enabled during the pass wait for a later one. Disabled
        // ones leave null slots.
        const size_t n = m_Running.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_Running[i];
            if (c && c->m_Started) c->FixedUpdate();
        }
        onFixedStep.Invoke(Time::fixedDeltaTime);
        Time::fixedTime += Time::fixedDeltaTime;
        m_FixedAccumulator -= Time::fixedDeltaTime;
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // The tolerance above can leave a tiny negative remainder.
    if (m_FixedAccumulator < 0.0) m_FixedAccumulator = 0.0;

    onBeforeUpdate.Invoke();
    // Runs before the update pass, so Start precedes a component's first Update.
    FlushStarts();
    {
        const size_t n = m_Running.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_Running[i];
            if (c && c->m_Started) c->Update();
        }
    }
    RunCoroutines();
    onTweenUpdate.Invoke(Time::deltaTime, Time::unscaledDeltaTime);
    onBeforeLateUpdate.Invoke();
    {
        const size_t n = m_Running.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_Running[i];
            if (c && c->m_Started) c->LateUpdate();
        }
    }
    // Destruction, compaction and freeing wait until the loops are done, since they move slots and
    // release memory. Freeing comes last to include what was just destroyed.
    ProcessDestroys(false);
    Compact();
    DeleteGraveyard();
    onEndOfFrame.Invoke();
}

void World::ApplicationPause(bool paused) {
    // Refs are gathered first because a hook may destroy or disable other components.
    std::vector<Ref<Component>> targets;
    for (Component* c : m_Running)
        if (c) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.get()) c->OnApplicationPause(paused);
}

void World::ApplicationQuit() {
    std::vector<Ref<Component>> targets;
    for (Component* c : m_Running)
        if (c) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.get()) c->OnApplicationQuit();
}

// ---------------------------------------------------------------- coroutines

Coroutine World::StartCoroutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.m_GameObject || !owner.m_GameObject->m_ActiveInHierarchy || owner.IsDestroying()) {
        Log::Warning("Coroutine not started: ", owner.m_GameObject ? owner.m_GameObject->name : "?",
                     " is inactive");
        // Release made this function the frame's owner, so refusing to start means destroying it
        // here.
        h.destroy();
        return {};
    }
    auto state = std::make_shared<CoroutineState>();
    state->handle = h;
    state->owner = &owner;
    ++owner.m_Coroutines;
    // Registered before the first resume, so the routine can already be stopped by code it runs
    // itself.
    m_Coroutines.push_back(state);
    state->running = true;
    // Runs the body at once, up to its first wait, before the caller gets the handle.
    h.resume();
    state->running = false;
    // If the routine was stopped while running, the owner's count has already been lowered.
    if (h.done() && !state->stopped) {
        state->stopped = true;
        --owner.m_Coroutines;
    }
    return Coroutine(state);
}

void World::StopCoroutine(const Coroutine& coroutine) {
    const auto& state = coroutine.State();
    if (!state || state->stopped) return;
    // Only marks it, because the routine may be the one executing now; RunCoroutines destroys the
    // frame later.
    state->stopped = true;
    if (state->owner) --state->owner->m_Coroutines;
}

void World::StopCoroutines(Component& owner) {
    if (owner.m_Coroutines <= 0) return;
    for (auto& state : m_Coroutines) {
        if (state->owner == &owner && !state->stopped) {
            state->stopped = true;
            --owner.m_Coroutines;
        }
    }
}

size_t World::RunningCoroutines() const {
    return std::count_if(m_Coroutines.begin(), m_Coroutines.end(),
                         [](const std::shared_ptr<CoroutineState>& s) { return !s->stopped; });
}

bool World::ResumeReady(CoroutineState& state) {
    Routine::Handle h = state.handle;
    // The innermost nested routine is the one suspended on a wait, so its promise decides.
    while (h.promise().child)
        h = h.promise().child;
    auto& p = h.promise();
    if (Time::frameCount < p.resumeFrame) return false;
    switch (p.wait) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame:
    case Routine::WaitKind::Child:
        return true;
    case Routine::WaitKind::GameTime:
        return Time::time >= p.until;
    case Routine::WaitKind::RealTime:
        return Time::unscaledTime >= p.until;
    case Routine::WaitKind::Until:
        // An empty predicate counts as satisfied, so it cannot block the routine forever.
        return !p.predicate || p.predicate();
    case Routine::WaitKind::While:
        return !p.predicate || !p.predicate();
    }
    return true;
}

void World::RunCoroutines() {
    const size_t n = m_Coroutines.size();
    for (size_t i = 0; i < n; ++i) {
        // Holds its own reference, as a routine that starts another can make the vector
        // reallocate.
        std::shared_ptr<CoroutineState> state = m_Coroutines[i];
        if (state->stopped || state->handle.done()) continue;
        if (!ResumeReady(*state)) continue;
        Routine::Handle inner = state->handle;
        while (inner.promise().child)
            inner = inner.promise().child;
        state->running = true;
        // When a nested routine finishes here, its parent continues within the same call.
        inner.resume();
        state->running = false;
        if (state->handle.done() && !state->stopped) {
            state->stopped = true;
            if (state->owner) --state->owner->m_Coroutines;
        }
    }
    // Frames are destroyed only after the loop. Clearing the handle and owner matters because
    // Coroutine handles outside may still share this state.
    std::erase_if(m_Coroutines, [](const std::shared_ptr<CoroutineState>& s) {
        if (!s->stopped) return false;
        if (s->handle) s->handle.destroy();
        s->handle = nullptr;
        s->owner = nullptr;
        return true;
    });
}

void World::SendTrigger(Component& target, ContactPhase phase, Collider& other) {
    // Whether the target should hear the event is the caller's decision; its enabled state is not
    // consulted here.
    switch (phase) {
    case ContactPhase::Enter:
        target.OnTriggerEnter(other);
        break;
    case ContactPhase::Stay:
        target.OnTriggerStay(other);
        break;
    case ContactPhase::Exit:
        target.OnTriggerExit(other);
        break;
    }
}

void World::SendCollision(Component& target, ContactPhase phase, const Collision& collision) {
    switch (phase) {
    case ContactPhase::Enter:
        target.OnCollisionEnter(collision);
        break;
    case ContactPhase::Stay:
        target.OnCollisionStay(collision);
        break;
    case ContactPhase::Exit:
        target.OnCollisionExit(collision);
        break;
    }
}

} // namespace engine
