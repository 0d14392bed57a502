#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

// Dresses its object's renderer in Mats for the players of one test cohort (ABTestName).
class NewMaterials : public engine::Component {
public:
    std::string ABTestName;
    std::vector<std::shared_ptr<engine::Material>> Mats;

protected:
    void Start() override;
    bool ReceivesUpdates() const override { return false; }

private:
    engine::Ref<engine::Renderer> m_Renderer;
};
