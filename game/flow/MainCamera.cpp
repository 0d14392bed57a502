#include "game/flow/MainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

engine::Transform* MainCameraTransform() {
    if (!engine::World::HasCurrent()) return nullptr;
    if (engine::Camera* camera = engine::Camera::main()) return &camera->transform();
    // A rig without a camera component yet (headless scenes built in code) is still a rig.
    engine::GameObject* tagged = engine::GameObject::FindWithTag("MainCamera");
    return tagged ? &tagged->transform() : nullptr;
}

engine::Transform* MainCameraRigRoot() {
    engine::Transform* camera = MainCameraTransform();
    if (!camera || !camera->parent()) return nullptr;
    return camera->parent()->parent();
}
