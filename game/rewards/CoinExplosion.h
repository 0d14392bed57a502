#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

// The sparkle of a collected coin, borrowed from the pool "CoinCollect": it plays when taken
// out and goes back 4 s later.
class CoinExplosion : public engine::Component {
public:
    static constexpr const char* c_CoinCollectPool = "CoinCollect";

    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::Ref<engine::ParticleSystem> m_ParticleSystem;
};
