#pragma once

#include "engine/core/Ref.h"
#include "game/utilities/SingletonMB.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace OrvanePackages::Tech {

// Named pools of reusable objects made from a template. Free instances wait inactive under the
// manager's object; handed-out instances stay owned by their pool and come back through
// FreeInstance. A limited pool never grows: when all its instances are out, the oldest one is
// taken back and handed out again.
class PoolManager : public SingletonMB<PoolManager> {
public:
    struct Pool {
        bool m_LimitedPool = false;
        engine::Ref<engine::GameObject> m_Prefab;
        std::vector<engine::Ref<engine::GameObject>> m_FreeInstances; // a stack: back is the top
        std::vector<engine::Ref<engine::GameObject>> m_BusyInstances; // oldest first
    };

    // An existing name is left as it is.
    void CreatePool(const std::string& _Name, engine::GameObject* _Prefab, int _InitialCount,
                    bool _LimitedPool);
    engine::GameObject* GetInstance(const std::string& _Id);
    void FreeInstance(const std::string& _Id, engine::GameObject& _Instance);
    bool PoolExists(const std::string& _Id) const;
    void FreePool(const std::string& _Id);
    void FreeAllPools();
    // Destroys the free instances and forgets the pool; instances still out stay with their
    // holders.
    void ReleasePool(const std::string& _Id);
    void ReleaseAllPools();

    const Pool* FindPool(const std::string& _Id) const;

protected:
    bool ReceivesUpdates() const override { return false; }

private:
    engine::GameObject* MakeInstance(Pool& pool, const std::string& name, bool inactive);

    std::unordered_map<std::string, Pool> m_Pools;
};

} // namespace OrvanePackages::Tech
