#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/BreakableObstacle.h"

namespace engine {
class GameObject;
}

// A spinning saw that swings across the trunk. Only a big spiral (or the chisel in fever)
// breaks it: the blade falls apart into pieces that keep the saw's swing.
class SawScript : public BreakableObstacle {
public:
    SawScript() : BreakableObstacle(2) {}

    engine::Ref<engine::GameObject> SawExplosionRef;
    engine::Ref<engine::GameObject> BrokenSawRef;
    engine::Ref<engine::GameObject> AddPointsTextRef;
    float Amplitude = 2.0f; // world units
    float Frequence = 0.5f; // Hz
    float Dephasage = 0.0f; // radians
    engine::Vector3 Speed;  // world units per second
    engine::Vector3 PreviousPos;
    bool IsBroke = false;

    void Break(Breaker& _Breaker) override;
    bool IsHidden() const { return m_IsHidden; }

protected:
    void Start() override;
    void Update() override;
    bool ReceivesUpdates() const override { return true; }

private:
    bool m_IsHidden = false;
};
