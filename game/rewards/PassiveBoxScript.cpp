/*
 * Runs a box whose reactions are wired in its template. Start finds the pattern, then fits the
 * parts to the depth and tints the frame. Opening locks the pattern's boxes, fires the cannons,
 * schedules a win where one is due and then invokes the wired action; not opening invokes its
 * action alone. As with the coin box, a return to PLAY stops a pending win.
 */
#include "game/rewards/PassiveBoxScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/chisel/CameraScript.h"
#include "game/flow/GameStateManager.h"
#include "game/publisher/Kestrix.h"
#include "game/rewards/ConfettiCanonScript.h"
#include "game/rewards/LootBoxPatternScript.h"
#include "game/rewards/RewardBoxHelpers.h"

using engine::Vector3;

void PassiveBoxScript::Start() {
    Pattern = FindPattern();
    ResizeBox();
    UpdateColor();
}

void PassiveBoxScript::OnEnable() {
    // Registered under this box as the key; OnDisable has to remove it, as the handler holds a raw
    // pointer.
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { GameStateChanged(s); });
}

void PassiveBoxScript::OnDisable() {
    GameStateManager::OnGameStateChanged.Remove(this);
}

LootBoxPatternScript* PassiveBoxScript::FindPattern() const {
    // The stored pattern is used while it lives; otherwise the parent is asked again, and this
    // const method doesn't store the answer.
    if (Pattern) return Pattern.get();
    engine::Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<LootBoxPatternScript>() : nullptr;
}

bool PassiveBoxScript::InFinishPattern() const {
    const LootBoxPatternScript* pattern = FindPattern();
    return pattern && pattern->FinishLinePattern;
}

bool PassiveBoxScript::Openable() const {
    return RewardBoxHelpers::ReactsNow(InFinishPattern()) && IsOpenable;
}

bool PassiveBoxScript::Animable() const {
    return RewardBoxHelpers::ReactsNow(InFinishPattern()) && IsAnimable;
}

Vector3 PassiveBoxScript::EndPosition() const {
    // The pattern puts the next box at this point, so BoxDepth sets the spacing even before
    // ResizeBox draws it.
    return Vector3::forward() * BoxDepth;
}

void PassiveBoxScript::ResizeBox() {
    if (Frame) {
        engine::Transform& t = Frame->transform();
        const float y = t.localScale().y;
        // The frame is moved by half its depth so that it grows forward from the box origin: depth
        // 3 puts it at z 1.5. Its y scale is also used for x, which overrides any width set in the
        // template.
        t.SetLocalPosition(Vector3(0.0f, t.localPosition().y, BoxDepth / 2.0f));
        t.SetLocalScale(Vector3(y, y, BoxDepth));
    }
    if (engine::TextMesh* label = BoxText.get()) {
        // Here the label is exactly as long as the box and keeps its own x and z.
        label->rectSize = engine::Vector2(label->rectSize.x, BoxDepth);
        const Vector3 p = label->transform().localPosition();
        label->transform().SetLocalPosition(Vector3(p.x, 0.02f, p.z));
    }
    if (CenterHolder)
        CenterHolder->transform().SetLocalPosition(Vector3(0.0f, 0.0f, BoxDepth / 2.0f));
}

void PassiveBoxScript::UpdateColor() {
    if (!BoxMaterial || !Frame) return;
    // Tints a copy, so boxes sharing BoxMaterial are not recoloured. Only a renderer on the Frame
    // object itself receives it, not those on its children.
    auto material = std::make_shared<engine::Material>(*BoxMaterial);
    material->SetColor(BoxColor);
    if (auto* renderer = Frame->GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(material);
}

void PassiveBoxScript::UpdateText() {
    if (!BoxText) return;
    BoxText->text = Text;
    BoxText->color = TextColor;
}

void PassiveBoxScript::PlayOpenable() {
    if (CameraScript* camera = CameraScript::Instance()) camera->Track(&transform(), 0.5f);
    // Locking comes before the wired action, so whatever that action does to the boxes' flags is
    // not overwritten here.
    if (LootBoxPatternScript* pattern = FindPattern()) pattern->LockAllBoxes();
    LaunchFirework(0.0f);
    // Only a finish box ends the level: a box along the track winning it would cut the level
    // short in the middle of the track.
    if (!IsDeadly && InFinishPattern()) WonWithDelay(2.0f);
    ActionOpenable.Invoke();
    RewardBoxHelpers::PlayBoxSound(IsJackpot, IsDeadly, transform().position());
    ScrapeAgainABtest();
}

void PassiveBoxScript::PlayUnopenable() {
    ActionUnopenable.Invoke();
}

void PassiveBoxScript::LaunchFirework(float Delay) {
    // The cannons are looked up on each call, so ones added after Start fire too.
    for (ConfettiCanonScript* canon : GetComponentsInChildren<ConfettiCanonScript>(true)) {
        canon->Delay = Delay;
        canon->Fire();
    }
}

void PassiveBoxScript::ScrapeAgainABtest() {
    // A deadly finish box may still lead to another try; only a jackpot or a box along the track
    // rules it out here.
    if (!InFinishPattern() || IsJackpot) return;
    if (!Kestrix::IsRewardedVideoAvailable("") || Kestrix::GetPlayerCohort() != "ScrapeAgain")
        return;
    if (GameStateManager* states = GameStateManager::Instance())
        states->ChangeState(GameState::SCRAPE_AGAIN);
}

void PassiveBoxScript::WonWithDelay(float Delay) {
    // Kept so that GameStateChanged can stop the win before the delay runs out.
    WonCoroutine = StartCoroutine(RewardBoxHelpers::WinAfter(*this, Delay));
}

void PassiveBoxScript::GameStateChanged(GameState state) {
    if (state == GameState::PLAY && WonCoroutine) StopCoroutine(WonCoroutine);
}
