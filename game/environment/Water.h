#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

// A water surface: it only chooses the material the game draws water with.
class Water : public engine::Component {
public:
    std::shared_ptr<engine::Material> m_WaterMatLowPerf;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
};
