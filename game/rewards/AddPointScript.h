#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

// A floating points label: pops up, rises, faces the camera and fades out within a second.
class AddPointScript : public engine::Component {
public:
    float VitesseMontee = 5.0f;
    engine::Ref<engine::TextMesh> TextPoint;
    float Temps = 0.0f;
    float Scale = 0.0f;
    float Transparency = 0.0f;
    float Velocity1 = 0.0f;
    float Velocity2 = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
