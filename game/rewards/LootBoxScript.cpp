/*
 * Runs a coin box from setup to payout. Start tints it, finds its pattern and cannons and draws
 * its depth; PlayOpenable or PlayUnopenable then starts the effects, locks the pattern's boxes
 * and, at the finish, schedules the win. Credits change at once, while the coin burst, the closing
 * of the body and the win follow on timers. Those timers hold a Ref to the box and test it after
 * waiting, since the box may be gone by then. A return to PLAY cancels a win still pending.
 */
#include "game/rewards/LootBoxScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/chisel/CameraScript.h"
#include "game/flow/GameScript.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainCamera.h"
#include "game/flow/Objective.h"
#include "game/publisher/Kestrix.h"
#include "game/rewards/CoinScript.h"
#include "game/rewards/ConfettiCanonScript.h"
#include "game/rewards/LootBoxPatternScript.h"
#include "game/rewards/RewardBoxHelpers.h"
#include "game/rewards/RewardsStats.h"
#include "game/utilities/DelayAction.h"
#include "game/utilities/DelayManager.h"
#include "game/utilities/MyLib.h"

using engine::Vector3;

void LootBoxScript::Awake() {
    // Overrides whatever the template stored for this flag.
    IsAnimable = true;
}

void LootBoxScript::Start() {
    SetBoxColor(BoxColor);
    Pattern = FindPattern();
    // The cannons have to be collected before ApplyDepth, which moves the first two of them.
    ConfettiCanons.clear();
    for (ConfettiCanonScript* canon : GetComponentsInChildren<ConfettiCanonScript>(true))
        ConfettiCanons.push_back(canon);
    ApplyDepth(BoxDepth);
}

void LootBoxScript::OnEnable() {
    // The handler captures a raw pointer to this box, so OnDisable must remove it under the same
    // key before the box goes away.
    GameStateManager::OnGameStateChanged.Add(this, [this](GameState s) { GameStateChanged(s); });
}

void LootBoxScript::OnDisable() {
    GameStateManager::OnGameStateChanged.Remove(this);
}

LootBoxPatternScript* LootBoxScript::FindPattern() const {
    // Start stores the result. Until then, or once the stored pattern is gone, the parent is asked
    // on each call; a box without a parent has no pattern.
    if (Pattern) return Pattern.get();
    engine::Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<LootBoxPatternScript>() : nullptr;
}

bool LootBoxScript::InFinishPattern() const {
    const LootBoxPatternScript* pattern = FindPattern();
    return pattern && pattern->FinishLinePattern;
}

bool LootBoxScript::Openable() const {
    return RewardBoxHelpers::ReactsNow(InFinishPattern()) && IsOpenable;
}

bool LootBoxScript::Animable() const {
    return RewardBoxHelpers::ReactsNow(InFinishPattern()) && IsAnimable;
}

Vector3 LootBoxScript::EndPosition() const {
    return Vector3::forward() * BoxDepth;
}

void LootBoxScript::SetBoxColor(engine::Color NewColor) {
    BoxColor = NewColor;
    if (!BoxMaterial) return;
    // Works on a copy, so other boxes using the same template material keep their colour. Without
    // a template only BoxColor changes.
    auto material = std::make_shared<engine::Material>(*BoxMaterial);
    material->SetColor(NewColor);
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // The first renderer that belongs to a text ends the loop, so the label is not tinted, nor
        // is any renderer found after it.
        if (renderer->gameObject().GetComponent<engine::TextMesh>()) break;
        renderer->SetSharedMaterial(material);
    }
}

void LootBoxScript::ApplyDepth(float NewDepth) {
    if (Frame) {
        const Vector3 s = Frame->transform().localScale();
        Frame->transform().SetLocalScale(Vector3(s.x, s.y, NewDepth));
    }
    if (engine::TextMesh* label = LootText.get()) {
        // The label gets 1.3 times the depth as its length and sits at the middle: depth 2 gives
        // length 2.6 at z 1.
        label->rectSize = engine::Vector2(label->rectSize.x, NewDepth * 1.3f);
        label->transform().SetLocalPosition(Vector3(0.0f, 0.02f, NewDepth / 2.0f));
    }
    // With fewer than two cannons none is moved. Their x and y stay as the template placed them.
    if (ConfettiCanons.size() >= 2)
        for (size_t i = 0; i < 2; ++i)
            if (ConfettiCanonScript* canon = ConfettiCanons[i].get()) {
                Vector3 p = canon->transform().localPosition();
                p.z = NewDepth / 2.0f;
                canon->transform().SetLocalPosition(p);
            }
}

void LootBoxScript::PlayOpenable() {
    LootBoxPatternScript* pattern = FindPattern();
    // The finish and track versions differ in timing, height and force. Both go on to pay, close,
    // lock and play the sound below.
    const bool finish = pattern && pattern->FinishLinePattern;
    if (finish) {
        if (CameraScript* camera = CameraScript::Instance()) camera->Track(&transform(), 0.5f);
        WonWithDelay(2.0f);
        if (Box) {
            MyLib::MoveObject(*Box, Vector3(0.0f, -1.0f, 0.0f), &transform(), 0.5f, 0.0f);
            // Queued together with the dip above; its 0.2 s delay lets the body sink before it
            // jumps to height 5.
            MyLib::MoveObject(*Box, Vector3(0.0f, 5.0f, 0.0f), &transform(), 0.3f, 0.2f);
        }
        LaunchConfetis(0.5f);
        // A force of 0 means the listed coins are only detached after 2 s, not thrown. On the
        // track they fly after 0.15 s with full force.
        ExplodeCoins(2.0f, 0.0f);
    } else {
        if (Box) MyLib::MoveObject(*Box, Vector3(0.0f, 3.0f, 0.0f), &transform(), 0.15f, 0.0f);
        LaunchConfetis(0.0f);
        ExplodeCoins(0.15f, 1.0f);
    }
    CreateCoins(CoinsInside);
    // The credit doesn't wait for the burst, which is display only, so a box destroyed early has
    // still paid.
    if (GameScript* game = GameScript::Instance()) game->SetCredits(game->Credits() + CoinsInside);
    RewardsStats::coinsBoxes += CoinsInside;
    if (BoxLight) BoxLight->SetEnabled(true);
    Close(2.0f);
    // The lock covers this box too, as it is in the pattern's list, so its Openable and Animable
    // read false from here on unless the cohort exception in LockAllBoxes applies.
    if (pattern) pattern->LockAllBoxes();
    RewardBoxHelpers::PlayBoxSound(IsJackpot, IsDeadly, transform().position());
    ScrapeAgainABtest();
}

// Pays nothing and leaves the body shut, but still locks the pattern. At the finish the win comes
// after 1 s rather than 2 s, as there is no opening to watch.
void LootBoxScript::PlayUnopenable() {
    LootBoxPatternScript* pattern = FindPattern();
    if (pattern && pattern->FinishLinePattern) {
        if (CameraScript* camera = CameraScript::Instance()) camera->Track(&transform(), 0.5f);
        WonWithDelay(1.0f);
    }
    LaunchConfetis(0.0f);
    if (pattern) pattern->LockAllBoxes();
    ScrapeAgainABtest();
}

void LootBoxScript::LaunchConfetis(float Delay) {
    for (const engine::Ref<ConfettiCanonScript>& canon : ConfettiCanons)
        if (ConfettiCanonScript* c = canon.get()) {
            // Replaces the cannon's own delay, and must be set before Fire for this shot to use
            // it.
            c->Delay = Delay;
            c->Fire();
        }
}

void LootBoxScript::CreateCoins(int32_t Count) {
    const bool finish = InFinishPattern();
    // Only x is kept from the earlier value. The callback below reads Center when it runs, so a
    // later change to it before then moves the burst.
    Center = finish ? Vector3(Center.x, 2.5f, 0.0f) : Vector3(Center.x, 0.5f, -1.0f);
    engine::Ref<LootBoxScript> self = this;
    auto& delayer = OrvanePackages::Tech::DelayManager::CreateDelayer(
        [self, Count] {
            // The box may be destroyed during the delay; the burst is then dropped.
            if (LootBoxScript* box = self.get())
                RewardBoxHelpers::PlayCoinBurst(box->transform().position() + box->Center, Count);
        },
        finish ? 0.5f : 0.15f);
    delayer.Frequency(0.05f);
    delayer.Begin();
}

void LootBoxScript::ScrapeAgainABtest() {
    // Another try is offered only at the finish, and not after a jackpot. It also takes an
    // available rewarded video and the matching cohort; otherwise the state is left alone.
    if (!InFinishPattern() || IsJackpot) return;
    if (!Kestrix::IsRewardedVideoAvailable("") || Kestrix::GetPlayerCohort() != "ScrapeAgain")
        return;
    if (GameStateManager* states = GameStateManager::Instance())
        states->ChangeState(GameState::SCRAPE_AGAIN);
}

void LootBoxScript::WonWithDelay(float Delay) {
    // The handle is kept so that GameStateChanged can stop the win. A second call replaces it, and
    // the earlier win can then no longer be stopped through it.
    WonCoroutine = StartCoroutine(RewardBoxHelpers::WinAfter(*this, Delay));
}

void LootBoxScript::Close(float Delay) {
    // The lambda captures nothing on purpose: it is a temporary, and captures would be gone once
    // the coroutine resumes. Parameters are copied into the coroutine's own frame and survive the
    // wait.
    StartCoroutine([](engine::Ref<LootBoxScript> self, float delay) -> engine::Routine {
        co_await engine::WaitForSeconds{delay};
        if (LootBoxScript* box = self.get())
            if (box->Box)
                MyLib::MoveObject(*box->Box, Vector3::zero(), &box->transform(), 0.5f, 0.0f);
    }(this, Delay));
}

void LootBoxScript::ExplodeCoins(float Delay, float ForceFactor) {
    StartCoroutine(
        [](engine::Ref<LootBoxScript> self, float delay, float force) -> engine::Routine {
            co_await engine::WaitForSeconds{delay};
            LootBoxScript* box = self.get();
            if (!box) co_return;
            for (const engine::Ref<engine::GameObject>& coinRef : box->Coins) {
                engine::GameObject* coin = coinRef.get();
                if (!coin) continue;
                if (auto* body = coin->GetComponent<engine::Rigidbody>()) {
                    using engine::Random;
                    // Random sideways and upward push, with z between -10 and -2, so the coins
                    // always leave towards negative z. ForceFactor scales push and spin alike.
                    body->AddForce(Vector3(Random::Range(-2.0f, 2.0f), Random::Range(0.0f, 1.0f),
                                           Random::Range(-10.0f, -2.0f)) *
                                       force,
                                   engine::ForceMode::VelocityChange);
                    body->AddTorque(Vector3(Random::Range(-1.0f, 1.0f) * 30.0f,
                                            Random::Range(-1.0f, 1.0f) * 30.0f,
                                            Random::Range(-1.0f, 1.0f) * 30.0f) *
                                        force,
                                    engine::ForceMode::VelocityChange);
                }
                // Coins move to the box's parent, so they no longer follow the box or disappear
                // with it.
                coin->transform().SetParent(box->transform().parent(), true);
            }
            // Emptying the list hands the coins over: whichever of ExplodeCoins and RecoverCoins
            // wakes first takes them, and the other finds none.
            box->Coins.clear();
        }(this, Delay, ForceFactor));
}

void LootBoxScript::RecoverCoins(float Delay) {
    StartCoroutine([](engine::Ref<LootBoxScript> self, float delay) -> engine::Routine {
        co_await engine::WaitForSeconds{delay};
        LootBoxScript* box = self.get();
        engine::Transform* camera = MainCameraTransform();
        // Without a main camera the coins stay in the list, so a later call can still collect
        // them.
        if (!box || !camera) co_return;
        // Worked out once after the wait and shared by all the coins of this call.
        const Vector3 target =
            CoinScript::CoinsTargetPoint(engine::GameObject::Find("CoinsTarget"), camera);
        for (const engine::Ref<engine::GameObject>& coinRef : box->Coins) {
            engine::GameObject* coin = coinRef.get();
            if (!coin) continue;
            // Parented to the camera, the coins keep up with it while they fly to a target given
            // relative to it.
            coin->transform().SetParent(camera, true);
            // A kinematic body ignores gravity and collisions' push, which would otherwise fight
            // the scripted move.
            if (auto* body = coin->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
            MyLib::MoveObject(*coin, target, camera, 0.5f, 0.0f);
            MyLib::ScaleObject(*coin, coin->transform().localScale() * 0.5f, 0.3f, 0.0f);
            if (auto* renderer = coin->GetComponentInChildren<engine::MeshRenderer>()) {
                // Each coin fades on its own copy, so the shared fade material is not altered.
                // Without one the coin keeps its present material.
                if (box->CoinMaterialFadeRef)
                    renderer->SetSharedMaterial(
                        std::make_shared<engine::Material>(*box->CoinMaterialFadeRef));
                MyLib::ChangeTransparency(*renderer, 0.0f, 0.1f, 1.2f);
            }
        }
        box->Coins.clear();
    }(this, Delay));
}

void LootBoxScript::SetText(const std::string& NewText) {
    Text = NewText;
    if (LootText) LootText->text = NewText;
}

void LootBoxScript::SetTextColor(engine::Color NewColor) {
    TextColor = NewColor;
    if (LootText) LootText->color = NewColor;
}

void LootBoxScript::GameStateChanged(GameState state) {
    // Play has resumed, so a win scheduled by an earlier hit must not end the level now.
    if (state == GameState::PLAY && WonCoroutine) StopCoroutine(WonCoroutine);
}
