/*
 * Applies the blended colour to a camera's background, then copies the main camera's background to
 * the fog if asked. The fog reads the main camera, not CameraComponent, so it blends along only
 * when both are the same camera.
 */
#include "game/utilities/ChangeCameraColorComponent.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

engine::Color ChangeCameraColorComponent::ReadColor() const {
    const engine::Camera* camera = CameraComponent.get();
    return camera ? camera->backgroundColor : NewColor;
}

void ChangeCameraColorComponent::ApplyColor(engine::Color color) {
    if (engine::Camera* camera = CameraComponent.get()) camera->backgroundColor = color;
    FollowFog();
}

void ChangeCameraColorComponent::OnReached() {
    FollowFog();
}

void ChangeCameraColorComponent::FollowFog() {
    if (!ChangeFog) return;
    if (engine::Camera* main = engine::Camera::main())
        engine::RenderSettings::fogColor = main->backgroundColor;
}
