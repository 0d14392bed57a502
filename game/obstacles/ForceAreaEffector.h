#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

// A volume that turns a flying body aside once: up and slightly left, keeping its speed, and
// spinning about its new right axis.
class ForceAreaEffector : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> m_TouchedSpiral;

    void Redirect(engine::Rigidbody& body);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    bool ReceivesUpdates() const override { return false; }
};
