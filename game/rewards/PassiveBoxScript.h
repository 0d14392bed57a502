/*
 * Declares a box that separates stored settings from what is drawn. Setters and public fields
 * change values only; ResizeBox, UpdateColor and UpdateText carry them to the frame and label.
 * Start calls the first two, so later changes to depth or colour need another call to show.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/reflect/PersistentEvent.h"
#include "game/flow/GameState.h"
#include "game/rewards/IBox.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
class TextMesh;
} // namespace engine
class LootBoxPatternScript;

// The configurable box: the box contract, sizing, colour and sounds of the coin box, and
// reactions wired in its template (ActionOpenable, ActionUnopenable). It gives no coins.
class PassiveBoxScript : public engine::Component, public IBox {
public:
    // The stored half of the answer: Openable() also requires that the box may react in the
    // current game state. IsAnimable works the same way.
    bool IsOpenable = true;
    bool IsAnimable = true;
    bool IsJackpot = false;
    bool IsDeadly = false;
    // Scaled along z to the depth, and the object whose renderer takes the colour. When null, both
    // steps are skipped.
    engine::Ref<engine::GameObject> Frame;
    // Kept at half the depth, so that whatever hangs from it stays in the middle of the box.
    engine::Ref<engine::GameObject> CenterHolder;
    engine::Ref<engine::TextMesh> BoxText;
    // Length along local z, from the entry at 0 to EndPosition.
    float BoxDepth = 1.0f;
    // Copied for tinting, never changed itself; when null, the frame keeps its own material.
    std::shared_ptr<engine::Material> BoxMaterial;
    engine::Color BoxColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    std::string Text;
    engine::Color TextColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Invoked once the pattern is locked and any win is scheduled, but before the sound.
    engine::PersistentEvent ActionOpenable;
    engine::PersistentEvent ActionUnopenable;
    // The latest pending win, stopped when the game returns to PLAY.
    engine::Coroutine WonCoroutine;
    engine::Ref<LootBoxPatternScript> Pattern;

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
    // Neither redraws this box nor shifts its neighbours; the pattern has to lay the row out
    // again.
    void SetDepth(float value) override { BoxDepth = value; }
    engine::Transform& BoxTransform() const override { return transform(); }
    engine::Vector3 StartPosition() const override { return engine::Vector3::zero(); }
    engine::Vector3 EndPosition() const override;
    void PlayOpenable() override;
    void PlayUnopenable() override;

    void ResizeBox();
    void UpdateColor();
    // Needed after changing Text or TextColor, since neither reaches the label by itself.
    void UpdateText();
    void ScrapeAgainABtest();
    void LaunchFirework(float Delay);
    void WonWithDelay(float Delay);

    LootBoxPatternScript* FindPattern() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    void GameStateChanged(GameState state);
    bool InFinishPattern() const;
};
