#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class TextMesh;
} // namespace engine

// A basketball hoop beside the trunk (cohort "BasketBallHoop"): the first spiral thrown through
// it pays the coins written on its sign and starts its celebration.
class BasketBallHoop : public engine::Component {
public:
    engine::Ref<engine::TextMesh> SignText;
    int32_t CoinsInside = 10;
    std::vector<engine::Ref<engine::Animator>> Animators;
    std::vector<engine::Ref<engine::ParticleSystem>> Particles;
    bool AnimationRuning = false;

    void StartAllAnimations();
    void StopAllAnimations();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
