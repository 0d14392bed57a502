#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CapsuleCollider;
class Collider;
} // namespace engine
class SpiralScrit;

// A trigger that follows a growing spiral (cohort "RemoveFrustrationFeatures"), so that the
// spiral can break what it touches before it is released. It lives on its own object at the
// world origin; its capsule is centred on the spiral and as wide as the curl.
class SpiralColliderTemp : public engine::Component {
public:
    engine::Event<engine::Collider&> OnTempSpiralEnter;

    engine::Vector3 Center() const;
    void SetCenter(engine::Vector3 value);
    float Radius() const;
    void SetRadius(float value);

    void Init(SpiralScrit& spiral);
    void UpdateCollider();

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::CapsuleCollider> m_CapsuleCollider;
    engine::Ref<SpiralScrit> m_Spiral;
};
