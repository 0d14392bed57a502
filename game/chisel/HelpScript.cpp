/*
 * Runs the hints that teach holding, releasing and swiping. Update drives a repeating timer that
 * plays the hold picture; once the player has held the button for over a second without a break,
 * the hold hint is stored as done and the release hint follows. A multiplicator value above 7 on
 * the first two levels ends the release hint and puts up the summary text. HoldHelp, ReleaseHelp
 * and SwipeHelp tell which hint is on, and MustStop marks one that has ended while its flag may
 * still be set.
 */
#include "game/chisel/HelpScript.h"

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/MainCamera.h"
#include "game/publisher/Kestrix.h"
#include "game/rewards/MultiplicatorScript.h"
#include "game/utilities/MyLib.h"

#include <limits>

using engine::Vector3;

namespace {

// Keys of the localization tables (the game's own Chinese texts and their English).
constexpr const char* c_HoldText = "HINT_HOLD";
constexpr const char* c_ReleaseText = "HINT_RELEASE";
constexpr const char* c_SummaryText = "HINT_SUMMARY";
constexpr float c_TextScale = 0.2f;
// Finger travel in the hand's frame, down for the press and back up by the same amount.
constexpr float c_PressDepth = 0.6f;
constexpr float c_PressTime = 0.05f;

// Without a level manager the answer is 1, so the hints behave as on the first level.
int32_t CurrentLevel() {
    LevelManagerScript* levels = LevelManagerScript::Instance();
    return levels ? levels->CurrentLevel() : 1;
}

// Only a done mark is cached. Until then the key is read again on each call, so a mark stored by a
// Stop method is picked up without touching the flag.
bool StoredDone(bool& cached, const char* key) {
    if (!cached) cached = engine::PlayerPrefs::GetInt(key, 0) != 0;
    return cached;
}

void SetRendererEnabled(engine::SpriteRenderer* renderer, bool on) {
    if (renderer) renderer->SetEnabled(on);
}

// The text's own label and the shadow labels under it (so that it reads over pale wood too).
void SetHintText(engine::TextMesh& label, const std::string& text) {
    for (engine::TextMesh* mesh : label.GetComponentsInChildren<engine::TextMesh>(true))
        mesh->text = text;
}

} // namespace

void HelpScript::Awake() {
    Instance = this;
    const int32_t level = CurrentLevel();
    if (level == 1 || level == 2) ResetHelp();
    // The chisel runs forward along the track, so the hand rides with the camera rig that
    // follows it, in the rig's frame (which faces the camera), below the chisel where the HUD
    // leaves room. Without a rig (tests, tools) the hint stands at (0, 4, -2.5) in the world.
    if (engine::Transform* rig = MainCameraRigRoot()) {
        transform().SetParent(rig, false);
        transform().SetLocalPositionAndRotation(Vector3(0.0f, -3.2f, -10.0f),
                                                engine::Quaternion::identity());
    } else {
        transform().SetPositionAndRotation(Vector3(0.0f, 4.0f, -2.5f),
                                           engine::Quaternion::identity());
    }
    m_IsSwipeTutoActive = Kestrix::GetPlayerCohort() == c_SwipeCohort;
    if (Hand) HandAnimation = Hand->GetComponentInChildren<engine::Animator>(true);
    if (HandAnimation) HandAnimation->SetTrigger(c_StopTrigger);
    MultiplicatorScript::MultiplicatorValueChange.Add(
        this, [this](int32_t value) { MultiplicatorScriptDelegate(value); });
    GameStateManager::OnGameStateChanged.Add(this,
                                             [this](GameState state) { ShowPictureIn(state); });
    // The subscription covers later changes; the state already in force has to be applied here.
    if (GameStateManager* states = GameStateManager::Instance())
        ShowPictureIn(states->CurrentState());
}

// Switches the children and leaves this object itself active.
void HelpScript::ShowPictureIn(GameState state) {
    const bool playing = state == GameState::PLAY || state == GameState::FINISH;
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(playing);
}

void HelpScript::OnDestroy() {
    MultiplicatorScript::MultiplicatorValueChange.Remove(this);
    GameStateManager::OnGameStateChanged.Remove(this);
    // If another HelpScript has already taken over Instance in its Awake, that one must stay.
    if (Instance.get() == this) Instance = nullptr;
}

void HelpScript::ResetHelp() {
    engine::PlayerPrefs::DeleteKey(c_HoldHelpDoneKey);
    engine::PlayerPrefs::DeleteKey(c_ReleaseHelpDoneKey);
    HoldHelp = true;
    ReleaseHelp = false;
    // Both flags are set, but Update tests HoldHelp first, so the hold picture wins;
    // StartReleaseHelp later clears both.
    SwipeHelp = true;
    MustStop = false;
}

void HelpScript::Update() {
    if (!HoldHelp && !ReleaseHelp && !SwipeHelp) return;
    const float dt = engine::Time::deltaTime;
    Timer += dt;
    // Subtracting the period instead of zeroing Timer keeps the overshoot. At 0.25 per second, a
    // Timer of 1.6 becomes -2.4 and passes 1.5 again 3.9 s later, which keeps the average period
    // at 4 s.
    if (Timer > 1.5f) {
        // With no rate set the period is endless: the hint fires once.
        Timer -= Frequence > 0.0f ? 1.0f / Frequence : std::numeric_limits<float>::infinity();
        if (MustStop) {
            HoldHelp = false;
            SwipeHelp = false;
        } else if (HoldHelp) {
            HoldAnimation();
        } else if (SwipeHelp) {
            return; // the arrows alone show the swipe
        }
    }
    if (!IsHoldAnimationStart || MustStop) return;
    // Only a continuous hold counts.
    if (!engine::Input::GetMouseButton(0)) {
        // Two holds of 0.6 s with a release between them do not add up to the second needed.
        HoldAnimationTimer = 0.0f;
        return;
    }
    HoldAnimationTimer += dt;
    if (HoldAnimationTimer > 1.0f) {
        // StopHoldHelp must come first: it needs HoldHelp still set to store the done key, and it
        // hides the picture and raises MustStop, both of which StartReleaseHelp then reverses.
        StopHoldHelp();
        StartReleaseHelp();
        ReleaseAnimation();
        HoldAnimationTimer = 0.0f;
    }
}

void HelpScript::ShowElements(bool arrows) {
    SetRendererEnabled(Hand.get(), true);
    SetRendererEnabled(Finger.get(), true);
    SetRendererEnabled(Arrows.get(), arrows);
    if (TutoText) TutoText->gameObject().SetActive(true);
}

void HelpScript::ShowText(const char* key) {
    if (!TutoText) return;
    SetHintText(*TutoText, engine::Localization::Get(key));
    TutoText->gameObject().SetActive(true);
    MyLib::ScaleObject(TutoText->gameObject(), Vector3::one() * c_TextScale, 0.2f, 0.0f);
    TutoText->transform().SetLocalPosition(Vector3(0.0f, 4.0f, 0.0f));
}

void HelpScript::StartHoldHelp() {
    if (IsHoldHelpDone() || HoldHelp) return;
    MustStop = false;
    HoldHelp = true;
    SwipeHelp = false;
    Frequence = HoldHelpFrequence;
    // The first picture comes once Timer passes 1.5. At 0.5 per second Timer starts at 0 and waits
    // 1.5 s; at 0.25 it starts at 2 and fires on the next Update.
    Timer = 1.0f / Frequence - 2.0f;
    ShowElements(true);
}

void HelpScript::StartSwipeHelp() {
    if (!m_IsSwipeTutoActive || IsSwipeHelpDone() || SwipeHelp) return;
    MustStop = false;
    SwipeHelp = true;
    HoldHelp = false;
    Frequence = SwipeHelpFrequence;
    // In swipe mode the timer plays nothing; its firing only clears SwipeHelp after StopSwipeHelp
    // has raised MustStop.
    Timer = 1.0f / Frequence - 2.0f;
    ShowElements(true);
}

void HelpScript::HoldAnimation() {
    IsHoldAnimationStart = true;
    // Queues four presses in advance, each held for 1 s: the first goes down at 1 s and lifts at 2
    // s, the last at 18 s and 19 s.
    for (float delay : {1.0f, 6.0f, 12.0f, 18.0f})
        PlayHandAnimation(1.0f, delay);
    ShowElements(false);
    ShowText(c_HoldText);
    if (Hand) {
        MyLib::ChangeTransparency(*Hand, 1.0f, 0.2f, 0.0f);
        Hand->transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    }
    if (Finger) MyLib::ChangeTransparency(*Finger, 1.0f, 0.2f, 0.0f);
}

void HelpScript::PlayHandAnimation(float HoldTime, float Delay) {
    if (!Hand) return;
    engine::Transform& hand = Hand->transform();
    // The moment the press ends: the hand returns to full scale, the finger goes back up and the
    // particle plays.
    const float lift = Delay + HoldTime;
    MyLib::ScaleObject(hand.gameObject(), Vector3::one() * 0.9f, c_PressTime, Delay);
    MyLib::ScaleObject(hand.gameObject(), Vector3::one(), c_PressTime, lift);
    if (engine::Transform* finger = hand.childCount() > 0 ? hand.GetChild(0) : nullptr) {
        MyLib::MoveObjectFrom(finger->gameObject(), Vector3(0.0f, -c_PressDepth, 0.0f), &hand,
                              c_PressTime, Delay);
        MyLib::MoveObjectFrom(finger->gameObject(), Vector3(0.0f, c_PressDepth, 0.0f), &hand,
                              c_PressTime, lift);
    }
    if (engine::ParticleSystem* particle = FingerParticle.get())
        engine::Tweens::DelayedCall(lift, [particle] { particle->Play(); })->SetTarget(particle);
}

void HelpScript::PlayReleaseHandAnimation(float HoldTime, float Delay) {
    PlayHandAnimation(HoldTime, Delay);
}

void HelpScript::StopHoldHelp() {
    if (!HoldHelp) return;
    if (!MustStop) {
        MustStop = true;
        DisableElements(0.0f);
    }
    // MustStop alone would not end the hold count, since StartReleaseHelp clears it;
    // ReleaseAnimation would then restart after each further second of holding.
    IsHoldAnimationStart = false;
    engine::PlayerPrefs::SetInt(c_HoldHelpDoneKey, 1);
}

void HelpScript::StartReleaseHelp() {
    if (IsReleaseHelpDone() || ReleaseHelp) return;
    HoldHelp = false;
    ReleaseHelp = true;
    SwipeHelp = false;
    // StopReleaseHelp hides the picture only while MustStop is false, so the mark left by
    // StopHoldHelp has to go.
    MustStop = false;
    ShowElements(false);
}

void HelpScript::ReleaseAnimation() {
    ShowText(c_ReleaseText);
    PlayReleaseHandAnimation(1.0f, 1.0f);
    if (Hand) {
        MyLib::ChangeTransparency(*Hand, 1.0f, 0.2f, 0.0f);
        Hand->transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    }
    if (HandAnimation) HandAnimation->SetTrigger(c_PlayTrigger);
}

void HelpScript::StopReleaseHelp() {
    if (!ReleaseHelp) return;
    if (HandAnimation) HandAnimation->SetTrigger(c_StopTrigger);
    if (!MustStop) {
        MustStop = true;
        DisableElements(0.0f);
    }
    engine::PlayerPrefs::SetInt(c_ReleaseHelpDoneKey, 1);
}

void HelpScript::StopSwipeHelp() {
    if (!m_IsSwipeTutoActive || !SwipeHelp) return;
    if (!MustStop) {
        MustStop = true;
        DisableElements(0.0f);
    }
    engine::PlayerPrefs::SetInt(c_SwipeHelpDoneKey, 1);
}

// The delay argument is ignored; everything is hidden at once.
void HelpScript::DisableElements(float) {
    SetRendererEnabled(Hand.get(), false);
    SetRendererEnabled(Finger.get(), false);
    SetRendererEnabled(Arrows.get(), false);
    if (TutoText) TutoText->gameObject().SetActive(false);
}

void HelpScript::MultiplicatorScriptDelegate(int32_t value) {
    engine::Log::Info("MultiplicatorScriptDelegate", value);
    if (value > 7 && CurrentLevel() <= 2) {
        // The order matters: StopReleaseHelp may switch the label off, and ShowTutoText switches
        // it on again with the summary. For later values, such as 9 after 8, MustStop is already
        // set and nothing is hidden again.
        StopReleaseHelp();
        ShowTutoText();
    }
}

void HelpScript::ShowTutoText() {
    if (!TutoText) return;
    TutoText->gameObject().SetActive(true);
    SetHintText(*TutoText, engine::Localization::Get(c_SummaryText));
}

void HelpScript::HideTutoText() {
    if (TutoText) TutoText->gameObject().SetActive(false);
}

bool HelpScript::IsHoldHelpDone() {
    return StoredDone(HoldHelpDone, c_HoldHelpDoneKey);
}

bool HelpScript::IsReleaseHelpDone() {
    return StoredDone(ReleaseHelpDone, c_ReleaseHelpDoneKey);
}

bool HelpScript::IsSwipeHelpDone() {
    return StoredDone(SwipeHelpDone, c_SwipeHelpDoneKey);
}
