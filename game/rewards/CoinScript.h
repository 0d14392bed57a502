#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/track/PathObjectScript.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
} // namespace engine
class GameStateManager;

// A coin lying on the track: touched during play it is credited at once and flies, shrinking,
// to the on-screen coin counter ("CoinsTarget").
class CoinScript : public PathObjectScript {
public:
    float RotationSpeed = 180.0f;
    engine::Ref<engine::GameObject> CoinExplosionRef;
    engine::Ref<engine::GameObject> CoinsTarget;
    engine::Ref<engine::MeshRenderer> CoinMeshRenderer;

    void RecoverCoin();
    void CreateExplosionEffect();

    // Where a coin flies to: the screen point of `target` (a user-interface object, whose
    // world position is in screen pixels) seen by the main camera, in `space` (null: world).
    // The point lies CoinsTargetDepth in front of the camera so the flight stays in view.
    static engine::Vector3 CoinsTargetPoint(const engine::GameObject* target,
                                            const engine::Transform* space);
    static constexpr float CoinsTargetDepth = 6.0f;

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::Ref<GameStateManager> m_StateManager;
    bool m_Recovered = false;
};
