#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace OrvanePackages::Tech {

class PoolManager;

// A demonstration of the pools: makes "TestPool" (four instances of m_PoolObject) when created
// and takes an instance from it to its own position every 0.2 s.
class PoolGenerator : public engine::Component {
public:
    static constexpr float c_GenerationRate = 0.2f;

    engine::Ref<engine::GameObject> m_PoolObject;
    bool m_isLimited = false;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_GenerationTime = 0.0f;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<PoolManager> m_PoolManager;
};

} // namespace OrvanePackages::Tech
