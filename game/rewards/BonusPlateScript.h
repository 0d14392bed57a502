#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class TextMesh;
} // namespace engine
class ConfettiCanonScript;

// A flat plate of three segments on the track (cohort "BonusPlate" only): the blade passing
// under the plate's top over the centre segment is a "perfect" and starts the fever charge;
// over an end segment it is a wrong cut. At most one plate survives per random interval.
class BonusPlateScript : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> StartMR;
    engine::Ref<engine::MeshRenderer> CenterMR;
    engine::Ref<engine::MeshRenderer> EndMR;
    engine::Ref<engine::TextMesh> PerfectText;
    engine::Ref<ConfettiCanonScript> Canon1;
    engine::Ref<ConfettiCanonScript> Canon2;
    engine::Ref<engine::GameObject> SquareLineRef;
    float MinTimeBetweenCalls = 10.0f;
    float MaxTimeBetweenCalls = 20.0f;
    float Width = 1.6f;
    float Lenght = 6.0f;
    float Thickness = 0.05f;
    float CenterOcupation = 0.3f;

    // Kept for the whole run, across levels.
    static inline float LastCallTime = 0.0f;
    static inline float TimeBetweenCalls = 0.0f;

    float SquareLineTimer = 0.0f;
    float SquareLineFrequence = 2.0f;

    void SetParts();
    bool IsChiselOnPlate() const;
    bool IsChiselOnStart() const;
    bool IsChiselOnCenter() const;
    bool IsChiselOnEnd() const;
    void Fail();
    void Bonus();
    void CreateSquareLine();
    void ShowPerfectText();
    void FireConfettis();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The blade's depth along the plate (its local z); nullopt-like NaN without a chisel.
    float BladeLocalZ() const;
};
