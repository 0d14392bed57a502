#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class SpriteRenderer;
class TextMesh;
} // namespace engine

// The coin balance: a scale with a wooden plate of spiral pieces and a gold plate on which
// coins rain while the screen is held, as many as the level score earns; the claim button then
// flies them, newest first, to the coin counter, crediting each, and wins the level.
class BalanceScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> CoinRef;
    engine::Ref<engine::GameObject> PlateWood;
    engine::Ref<engine::GameObject> PlateGold;
    engine::Ref<engine::GameObject> SpiralsParent;
    engine::Ref<engine::TextMesh> CounterText;
    engine::Ref<engine::SpriteRenderer> CounterLight;
    float CoinsRate = 10.0f;
    float SpawnHeight = 4.0f;
    float RandomPositionFactor = 0.5f;
    float RandomOrientationFactor = 30.0f;
    float RecoveryTime = 2.0f;
    float SpawnVelocity = 2.0f;
    int32_t ScoreForMaxCoins = 1000;
    int32_t ScoreForMinCoins = 100;
    int32_t MaxCoins = 50;
    int32_t MinCoins = 5;
    int32_t CoinsForSpiralPlateFull = 50;
    int32_t ExtraCoins = 0;

    std::vector<engine::Ref<engine::GameObject>> Coins;
    std::vector<engine::Ref<engine::Rigidbody>> Spirals;
    engine::Ref<engine::GameObject> CoinsTarget;
    bool MustCreateCoins = false;
    bool MustRecoverCoins = false;
    float TimerSpawn = 0.0f;
    float TimerRecovery = 0.0f;
    float RecoveryRate = 1.0f;
    float SpiralsMass = 0.0f;
    int32_t CoinsToCreate = 0;
    bool StopCreate = false;
    bool StopRecover = false;
    int32_t CoinCounter = 0;

    void StartCreateCoins();
    void StopCreateCoins();
    void CreateCoin();
    void RecoverCoins();
    void RecoverCoin();
    void AddToCounter(int32_t Value);
    void AddToCounter(int32_t Value, float Delay);
    void SetCounter(int32_t Value);
    void ExposeCounter(float Delay);
    void RemoveSomeSpiral(float Value);
    float GetSpiralMass() const;
    // a + (b - a) * clamp((t - t1) / (t2 - t1), 0, 1)
    static float Lerp(float a, float b, float t1, float t2, float t);

protected:
    void Start() override;
    void Update() override;
};
