/*
 * Keeps the current multiplicator and animates its label to match. Changes pass through
 * SetMultiplicator, which picks the animation by comparing old and new values, then stores the
 * value, records the highest one reached and rewrites the text.
 */
#include "game/rewards/MultiplicatorScript.h"

#include "game/rewards/RewardsStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/utilities/MyLib.h"
#include "game/utilities/ScaleObjectComponent.h"

#include <algorithm>
#include <string>

using engine::Vector3;

void MultiplicatorScript::Awake() {
    Instance = this;
    // The label starts at zero size, so it is unseen until a value of 2 or more plays the
    // animation.
    if (MultiplicatorText) MultiplicatorText->transform().SetLocalScale(Vector3::zero());
}

void MultiplicatorScript::SetMultiplicator(int32_t Value) {
    if (Value <= 1)
        HideMultiplicator();
    else if (Value != 2 && Multiplicator == 1)
        Scale(1.0f, 0.05f, 0.0f);
    // Compares with the old value, so it must run before the assignment below. Going from 1 to 2
    // pops the label; going from 3 to 2 only changes the text.
    if (Multiplicator < Value) PlayAnimation();
    // Anything below 2 is stored as 1, so -5 gives 1. The text isn't rewritten then, and the label
    // shrinks still showing its last number.
    Multiplicator = Value < 2 ? 1 : Value;
    RewardsStats::maxMultiplicator = std::max(RewardsStats::maxMultiplicator, Multiplicator);
    if (Value >= 2 && MultiplicatorText) MultiplicatorText->text = "X" + std::to_string(Value);
}

void MultiplicatorScript::AddToMultiplicator(int32_t) {
    SetMultiplicator(Multiplicator + 1);
    MultiplicatorValueChange.Invoke(Multiplicator + 1);
}

void MultiplicatorScript::ResetMultiplicator() {
    SetMultiplicator(1);
}

void MultiplicatorScript::ShowMultiplicator() {
    Scale(1.0f, 0.05f, 0.0f);
}

void MultiplicatorScript::HideMultiplicator() {
    if (!MultiplicatorText) return;
    // Scale animations still attached are removed first, so that a delayed one from PlayAnimation
    // can't enlarge the label again after it shrinks.
    for (ScaleObjectComponent* scale : MultiplicatorText->GetComponents<ScaleObjectComponent>())
        engine::Destroy(*scale);
    Scale(0.0f, 0.05f, 0.0f);
}

void MultiplicatorScript::PlayAnimation() {
    if (!MultiplicatorText) return;
    engine::Transform& label = MultiplicatorText->transform();
    // Starts from nothing, overshoots to twice the size, then settles at 1 after 0.15 s. The tilt
    // runs in step: 20 degrees, swing to -30, back to 0.
    label.SetLocalScale(Vector3::zero());
    Scale(2.0f, 0.06f, 0.0f);
    Scale(1.0f, 0.06f, 0.15f);
    label.SetLocalEulerAngles(Vector3(0.0f, 0.0f, 20.0f));
    Rotate(Vector3(0.0f, 0.0f, -30.0f), 0.06f, 0.0f);
    Rotate(Vector3::zero(), 0.06f, 0.15f);
}

void MultiplicatorScript::Scale(float Scale, float SmoothTime, float Delay) {
    if (MultiplicatorText)
        MyLib::ScaleObject(MultiplicatorText->gameObject(), Vector3::one() * Scale, SmoothTime,
                           Delay);
}

void MultiplicatorScript::Rotate(Vector3 Orientation, float SmoothTime, float Delay) {
    if (MultiplicatorText)
        MyLib::RotateObjet(MultiplicatorText->gameObject(), Orientation, &transform(), SmoothTime,
                           Delay);
}

void MultiplicatorScript::Move(Vector3 Destination, float SmoothTime, float Delay) {
    if (MultiplicatorText)
        MyLib::MoveObject(MultiplicatorText->gameObject(), Destination, &transform(), SmoothTime,
                          Delay);
}
