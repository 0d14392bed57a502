#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Rigidbody;
}

// One brick of a broken wall, taken from the pool "Brick"; it goes back after 4 s.
class Brick : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> m_Rigidbody;

    static constexpr float c_LifeTime = 4.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    uint64_t m_Activation = 0;
};
