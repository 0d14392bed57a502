#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/flow/GameState.h"
#include "game/rewards/IBox.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Light;
class Material;
class TextMesh;
} // namespace engine
class ConfettiCanonScript;
class LootBoxPatternScript;

// The coin box: a frame as long as its depth with a label, a box body that pops up, a light,
// confetti cannons and a coin burst. Played, it credits its coins at once; in the finish
// pattern it then wins the level 2 s later (1 s when it does not open).
class LootBoxScript : public engine::Component, public IBox {
public:
    bool IsOpenable = true;
    bool IsJackpot = false;
    bool IsDeadly = false;
    engine::Ref<engine::GameObject> Box;
    engine::Ref<engine::GameObject> Frame;
    engine::Ref<engine::TextMesh> LootText;
    engine::Ref<engine::Light> BoxLight;
    float BoxDepth = 1.0f;
    std::shared_ptr<engine::Material> BoxMaterial;
    engine::Color BoxColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    engine::Color TextColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Ref<engine::GameObject> CoinRef;
    std::shared_ptr<engine::Material> CoinMaterialFadeRef;
    float CreateCoinsWidth = 8.0f;
    std::string Text;
    int32_t CoinsInside = 10;
    bool IsAnimable = true;
    engine::Ref<LootBoxPatternScript> Pattern;
    std::vector<engine::Ref<engine::GameObject>> Coins;
    std::vector<engine::Ref<ConfettiCanonScript>> ConfettiCanons;
    engine::Coroutine WonCoroutine;
    engine::Vector3 Center = engine::Vector3(0.0f, 2.5f, 0.0f);

    // --- IBox ---
    bool Openable() const override;
    void SetOpenable(bool value) override { IsOpenable = value; }
    bool Animable() const override;
    void SetAnimable(bool value) override { IsAnimable = value; }
    bool Jackpot() const override { return IsJackpot; }
    void SetJackpot(bool value) override { IsJackpot = value; }
    bool Deadly() const override { return IsDeadly; }
    void SetDeadly(bool value) override { IsDeadly = value; }
    float Depth() const override { return BoxDepth; }
    void SetDepth(float value) override { BoxDepth = value; }
    engine::Transform& BoxTransform() const override { return transform(); }
    engine::Vector3 StartPosition() const override { return engine::Vector3::zero(); }
    engine::Vector3 EndPosition() const override;
    void PlayOpenable() override;
    void PlayUnopenable() override;

    void SetBoxColor(engine::Color NewColor);
    // Stretches the frame, label and first two cannons to NewDepth (drawn size only).
    void ApplyDepth(float NewDepth);
    void ScrapeAgainABtest();
    void WonWithDelay(float Delay);
    void LaunchConfetis(float Delay);
    void ExplodeCoins(float Delay, float ForceFactor);
    void CreateCoins(int32_t Count);
    void Close(float Delay);
    void RecoverCoins(float Delay);
    void SetText(const std::string& NewText);
    void SetTextColor(engine::Color NewColor);

    // The pattern of the parent object, looked up when not yet known.
    LootBoxPatternScript* FindPattern() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void GameStateChanged(GameState state);
    bool InFinishPattern() const;
};
