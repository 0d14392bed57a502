/*
 * Two smooth-damps run late in the frame: one pulls the shake holder toward its rest position plus
 * a random offset, the other pulls the rig root toward the target. They move different transforms,
 * so a shake and a follow can overlap. Init must run before the first shake, since the rest
 * position comes from it.
 */
#include "game/chisel/CameraScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using engine::Vector3;

engine::Transform* CameraScript::ShakeHolder() const {
    return transform().parent();
}

engine::Transform* CameraScript::RigRoot() const {
    engine::Transform* holder = ShakeHolder();
    return holder ? holder->parent() : nullptr;
}

void CameraScript::Init() {
    if (engine::Transform* holder = ShakeHolder()) VibrationHolderInitPos = holder->localPosition();
}

void CameraScript::ShakeCamera(float Duration, float Amplitude, float Frequence, float SmoothTime) {
    FrequenceVibrations = Frequence;
    AmplitudeVibrations = Amplitude;
    SmoothTimeVibrations = SmoothTime;
    // The extra second is the settling phase: a Duration of 0.5 starts the timer at 1.5, and new
    // offsets stop once it drops below 1.
    TimerVibrations = Duration + 1.0f;
}

void CameraScript::Track(engine::Transform* NewTarget, float SmoothTime) {
    Target = NewTarget;
    SmoothTimeTracking = SmoothTime;
}

// Sets the speed the follow starts with; the shorter overload keeps whatever Velocity2 held.
void CameraScript::Track(engine::Transform* NewTarget, float SmoothTime, Vector3 InitVelocity) {
    Track(NewTarget, SmoothTime);
    Velocity2 = InitVelocity;
}

void CameraScript::StopTracking() {
    Target = nullptr;
}

void CameraScript::LateUpdate() {
    const float dt = engine::Time::deltaTime;
    if (TimerVibrations > 0.0f) {
        TimerVibrations -= dt;
        TimerFrequencesVibrations += dt;
        if (TimerVibrations < 1.0f) {
            // The last second settles back to rest.
            PosCibleVibrations = Vector3::zero();
        } else if (TimerFrequencesVibrations > 1.0f / FrequenceVibrations) {
            // Taking off one period instead of zeroing keeps the remainder: at 20 per second, 0.06
            // leaves 0.01 toward the next offset.
            TimerFrequencesVibrations -= 1.0f / FrequenceVibrations;
            const float a = AmplitudeVibrations;
            PosCibleVibrations = Vector3(engine::Random::Range(-a, a), engine::Random::Range(-a, a),
                                         engine::Random::Range(-a, a));
        }
        if (engine::Transform* holder = ShakeHolder())
            holder->SetLocalPosition(Vector3::SmoothDamp(
                holder->localPosition(), VibrationHolderInitPos + PosCibleVibrations, Velocity1,
                SmoothTimeVibrations, dt));
    }
    if (Target) {
        if (engine::Transform* root = RigRoot())
            root->SetPosition(Vector3::SmoothDamp(root->position(), Target->position(), Velocity2,
                                                  SmoothTimeTracking, dt));
    }
}
