#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Keeps its object's world orientation as it was when created, whatever its parents do.
class LockOrientation : public engine::Component {
public:
    engine::Vector3 InitEulerAngles;

protected:
    void Awake() override;
    void Update() override;
};
