#pragma once

namespace engine {
class Transform;
}

// The main camera's transform: the first active object tagged "MainCamera", or null. The camera
// hangs in a rig (rig root / shake holder / camera); RigRoot is the camera's parent's parent.
engine::Transform* MainCameraTransform();
engine::Transform* MainCameraRigRoot();
