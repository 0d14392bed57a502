#pragma once

#include "engine/core/Ref.h"
#include "game/utilities/ChangeColorComponent.h"

namespace engine {
class Camera;
}

// Recolours a camera's background; with ChangeFog the scene's fog takes the main camera's
// background colour as it changes.
class ChangeCameraColorComponent : public ChangeColorComponent {
public:
    engine::Ref<engine::Camera> CameraComponent;
    bool ChangeFog = false;

protected:
    engine::Color ReadColor() const override;
    void ApplyColor(engine::Color color) override;
    void OnReached() override;

private:
    void FollowFog();
};
