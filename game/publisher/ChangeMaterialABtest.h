#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
}

// Placed only on objects of a test variant: when created, its renderer draws with NewMaterials.
class ChangeMaterialABtest : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> NewMaterials;

protected:
    void Awake() override;
    bool ReceivesUpdates() const override { return false; }
};
