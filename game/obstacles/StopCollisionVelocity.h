#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// A surface that takes part of the speed of whatever body strikes it, per axis.
class StopCollisionVelocity : public engine::Component {
public:
    // Fractions of the velocity removed, per world axis.
    engine::Vector3 StopFactors{0.5f, 0.5f, 0.5f};

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
    bool ReceivesUpdates() const override { return false; }
};
