/*
 * Keeps each pool's instances in two lists, free and busy, and moves them between the two.
 * GetInstance pops the back of the free list and appends to the busy list, so the busy front is
 * the oldest loan. FreeInstance does the reverse, and the bulk calls build on the same lists. The
 * lists hold references that can become null when an object is destroyed elsewhere, so they are
 * tested before use.
 */
#include "game/utilities/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"

#include <algorithm>

namespace OrvanePackages::Tech {

namespace {
bool Holds(const std::vector<engine::Ref<engine::GameObject>>& list,
           const engine::GameObject& object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<engine::GameObject>& r) { return r == &object; });
}
} // namespace

engine::GameObject* PoolManager::MakeInstance(Pool& pool, const std::string& name, bool inactive) {
    engine::GameObject* prefab = pool.m_Prefab.get();
    if (!prefab) return nullptr;
    engine::GameObject& instance =
        inactive ? engine::Instantiate(*prefab, &transform()) : engine::Instantiate(*prefab);
    // An empty name keeps whatever name the instantiation gave.
    if (!name.empty()) instance.name = name;
    if (inactive) instance.SetActive(false);
    return &instance;
}

void PoolManager::CreatePool(const std::string& _Name, engine::GameObject* _Prefab,
                             int _InitialCount, bool _LimitedPool) {
    if (m_Pools.count(_Name)) return;
    // The entry is created before the prefab check, so a pool without a prefab still exists and a
    // later call with the same name changes nothing.
    Pool& pool = m_Pools[_Name];
    pool.m_LimitedPool = _LimitedPool;
    pool.m_Prefab = _Prefab;
    if (!_Prefab) {
        engine::Log::Warning("There is no prefab for the pool ", _Name);
        return;
    }
    for (int i = 0; i < _InitialCount; ++i) {
        // Names are the prefab's name plus an index: a prefab "Coin" with a count of 2 gives
        // "Coin0" and "Coin1".
        engine::GameObject* instance = MakeInstance(pool, _Prefab->name + std::to_string(i), true);
        if (instance) pool.m_FreeInstances.emplace_back(instance);
    }
}

engine::GameObject* PoolManager::GetInstance(const std::string& _Id) {
    auto it = m_Pools.find(_Id);
    if (it == m_Pools.end()) {
        engine::Log::Error("There is no pool for the object ", _Id, " ! can't return any object");
        return nullptr;
    }
    Pool& pool = it->second;
    // Instances destroyed by someone else are gone from the pool too.
    std::erase_if(pool.m_FreeInstances, [](const auto& r) { return !r; });
    // Dead references must go before the lists are used: the code below dereferences the busy
    // front and the free back without a null test.
    std::erase_if(pool.m_BusyInstances, [](const auto& r) { return !r; });
    if (pool.m_FreeInstances.empty()) {
        if (!pool.m_LimitedPool) {
            // Created active and straight into the busy list; it joins the manager's object only
            // once it is freed.
            engine::GameObject* instance = MakeInstance(pool, {}, false);
            if (instance) pool.m_BusyInstances.emplace_back(instance);
            return instance;
        }
        if (pool.m_BusyInstances.empty()) return nullptr;
        // Freeing the oldest loan pushes it on top of the free stack, so the pop below returns
        // that same object, after switching it off and on again.
        FreeInstance(_Id, *pool.m_BusyInstances.front());
    }
    engine::GameObject* instance = pool.m_FreeInstances.back().get();
    pool.m_FreeInstances.pop_back();
    pool.m_BusyInstances.emplace_back(instance);
    instance->SetActive(true);
    return instance;
}

void PoolManager::FreeInstance(const std::string& _Id, engine::GameObject& _Instance) {
    auto it = m_Pools.find(_Id);
    if (it == m_Pools.end()) {
        engine::Log::Error("There is no pool for the object ", _Id, " ! can't free this object");
        return;
    }
    Pool& pool = it->second;
    _Instance.SetActive(false);
    _Instance.transform().SetParent(&transform());
    // A second free of the same instance stops here, which keeps it from being listed twice and
    // handed to two holders.
    if (Holds(pool.m_FreeInstances, _Instance)) return;
    std::erase_if(pool.m_BusyInstances, [&](const auto& r) { return r == &_Instance; });
    pool.m_FreeInstances.emplace_back(&_Instance);
}

bool PoolManager::PoolExists(const std::string& _Id) const {
    return m_Pools.count(_Id) != 0;
}

const PoolManager::Pool* PoolManager::FindPool(const std::string& _Id) const {
    auto it = m_Pools.find(_Id);
    return it == m_Pools.end() ? nullptr : &it->second;
}

void PoolManager::FreePool(const std::string& _Id) {
    auto it = m_Pools.find(_Id);
    if (it == m_Pools.end()) return;
    // Iterates over a copy because FreeInstance erases from the pool's busy list.
    const std::vector<engine::Ref<engine::GameObject>> busy = it->second.m_BusyInstances;
    for (const auto& instance : busy)
        if (engine::GameObject* object = instance.get()) FreeInstance(_Id, *object);
}

void PoolManager::FreeAllPools() {
    for (auto& [name, pool] : m_Pools)
        FreePool(name);
}

void PoolManager::ReleasePool(const std::string& _Id) {
    auto it = m_Pools.find(_Id);
    if (it == m_Pools.end()) return;
    for (const auto& instance : it->second.m_FreeInstances)
        if (engine::GameObject* object = instance.get()) engine::Destroy(object);
    // Erased last, since the loop above still reads the pool's list.
    m_Pools.erase(it);
}

void PoolManager::ReleaseAllPools() {
    for (auto& [name, pool] : m_Pools)
        for (const auto& instance : pool.m_FreeInstances)
            if (engine::GameObject* object = instance.get()) engine::Destroy(object);
    m_Pools.clear();
}

} // namespace OrvanePackages::Tech
