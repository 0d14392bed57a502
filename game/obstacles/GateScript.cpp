/*
 * Releases the doors of a gate, skipping one that is not set.
 */
#include "game/obstacles/GateScript.h"

#include "engine/physics/Rigidbody.h"

void GateScript::Open() {
    for (engine::Rigidbody* door : {Door1.get(), Door2.get()}) {
        if (!door) continue;
        // Forces do not move a kinematic body, so this comes before the kick.
        door->SetIsKinematic(false);
        door->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
        door->AddForce(engine::Vector3::forward() * c_DoorKick, engine::ForceMode::VelocityChange);
    }
}
