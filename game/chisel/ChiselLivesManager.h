#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/flow/SingletonMB.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class ChiselScript;

// The spare lives: small copies of the chisel bobbing in a row behind the blade. When the
// chisel shatters, the middle one flies into the blade and becomes the chisel.
class ChiselLivesManager : public SingletonMB<ChiselLivesManager> {
public:
    struct Life {
        engine::Ref<engine::GameObject> LifeObject;
        engine::Ref<engine::Transform> LifeTransform;
        float PositionVelocityX = 0.0f;
        float PositionVelocityY = 0.0f;
        float PositionVelocityZ = 0.0f;
        float AmplitudeX = 0.0f;
        float AmplitudeY = 0.0f;
        float AmplitudeZ = 0.0f;
        float FrequenceX = 0.0f;
        float FrequenceY = 0.0f;
        float FrequenceZ = 0.0f;
    };

    float Spacing = 1.0f;
    engine::Vector3 Offset{0.0f, 0.75f, -5.0f};
    float Scale = 0.5f;
    float SmoothTimePositionXY = 0.5f;
    float SmoothTimePositionZ = 0.08f;
    std::vector<Life> Lives;

    int LivesCount() const { return int(Lives.size()); }
    void AddLife(float Delay);
    void UseLife();

    // Where life i of n aims before its bobbing: the row centred behind the blade.
    engine::Vector3 RowPosition(engine::Vector3 blade, int i, int n) const;

protected:
    void Update() override;

private:
    ChiselScript* Chisel() const;
    void MakeLife();
};
