#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace engine

// The fever's speed wave: two spinning, pulsing rings and a spray that follow the blade
// sideways while the chisel runs in fever.
class SpeedWaveScript : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> Particles;
    engine::Ref<engine::MeshRenderer> Wave1;
    engine::Ref<engine::MeshRenderer> Wave2;
    float Wave1Speed = 180.0f;
    float Wave2Speed = -240.0f;
    float Transparency = 0.6f;

    void Load(engine::Transform* target);
    void UnLoad();

protected:
    void Update() override;

private:
    engine::Ref<engine::Transform> _target;
};
