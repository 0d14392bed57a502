#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameState.h"

#include <cstdint>

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
} // namespace engine

// The tutorial hints of the first levels: a hand in the scene that presses and holds (hold
// hint), then presses once with the score text (release hint), or shows the arrows on a track
// that can be steered (swipe hint, cohort "ContreControlV1_1" only). A completed hint is stored
// and not shown again; levels 1 and 2 clear the hold and release memories.
class HelpScript : public engine::Component {
public:
    static inline engine::Ref<HelpScript> Instance;

    static constexpr const char* c_HoldHelpDoneKey = "HoldHelpDone";
    static constexpr const char* c_ReleaseHelpDoneKey = "ReleaseHelpDone";
    static constexpr const char* c_SwipeHelpDoneKey = "SwipeHelpDone";
    static constexpr const char* c_SwipeCohort = "ContreControlV1_1";
    // The animator's triggers that play and stop the hand's release animation.
    static constexpr const char* c_PlayTrigger = "Play";
    static constexpr const char* c_StopTrigger = "Stop";

    bool m_IsSwipeTutoActive = false;
    engine::Ref<engine::SpriteRenderer> Hand;
    engine::Ref<engine::SpriteRenderer> Finger;
    engine::Ref<engine::SpriteRenderer> Arrows;
    engine::Ref<engine::TextMesh> TutoText;
    engine::Ref<engine::ParticleSystem> FingerParticle;
    float HoldHelpFrequence = 0.2f;  // per second
    float SwipeHelpFrequence = 0.2f; // per second
    float Timer = 0.0f;
    float Frequence = 0.0f; // 0 until a start operation sets it: the hint fires once
    bool HoldHelp = false;
    bool ReleaseHelp = false;
    bool SwipeHelp = false;
    bool MustStop = false;
    bool HoldHelpDone = false;
    bool ReleaseHelpDone = false;
    bool SwipeHelpDone = false;
    float HoldAnimationTimer = 0.0f;
    bool IsHoldAnimationStart = false;
    engine::Ref<engine::Animator> HandAnimation;

    void ResetHelp();
    void StartHoldHelp();
    void StartSwipeHelp();
    void HoldAnimation();
    void StopHoldHelp();
    void StartReleaseHelp();
    void ReleaseAnimation();
    void StopReleaseHelp();
    void StopSwipeHelp();
    void ShowTutoText();
    void HideTutoText();
    bool IsHoldHelpDone();
    bool IsReleaseHelpDone();
    bool IsSwipeHelpDone();
    void MultiplicatorScriptDelegate(int32_t value);
    void DisableElements(float Delay);
    void PlayHandAnimation(float HoldTime, float Delay);
    void PlayReleaseHandAnimation(float HoldTime, float Delay);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowElements(bool arrows);
    void ShowText(const char* key);
    // The hints teach the level being played: over the menu and the end screens they would sit
    // under buttons and labels, so their picture waits (the hints themselves run on).
    void ShowPictureIn(GameState state);
};
