#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/flow/SingletonMB.h"

// Drives the camera rig: the rig root (the camera's parent's parent) follows a target with a
// smooth-damp, and the shake holder (the camera's parent) jitters around its rest position.
// The camera itself sits below the holder at a distance other parts animate.
class CameraScript : public SingletonMB<CameraScript> {
public:
    engine::Vector3 VibrationHolderInitPos;
    engine::Vector3 PosCibleVibrations;
    float TimerVibrations = 0.0f;
    float TimerFrequencesVibrations = 0.0f;
    float SmoothTimeVibrations = 0.05f;
    float FrequenceVibrations = 20.0f;
    float AmplitudeVibrations = 0.0f;
    engine::Vector3 Velocity1;
    engine::Ref<engine::Transform> Target;
    float SmoothTimeTracking = 0.0f;
    engine::Vector3 Velocity2;

    // Takes the shake holder's rest position; called once while the managers start.
    void Init();
    // Jitters for Duration seconds, then settles back for one more second.
    void ShakeCamera(float Duration, float Amplitude, float Frequence, float SmoothTime);
    void Track(engine::Transform* NewTarget, float SmoothTime);
    void Track(engine::Transform* NewTarget, float SmoothTime, engine::Vector3 InitVelocity);
    void StopTracking();

    engine::Transform* ShakeHolder() const;
    engine::Transform* RigRoot() const;

protected:
    void LateUpdate() override;
};
