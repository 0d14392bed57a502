#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

// The cap at either end of a trunk section. In cohort "Perfect" it is stretched and gilded so
// that the end of a section reads as a target.
class Extremity : public engine::Component {
public:
    std::shared_ptr<engine::Material> m_GoldMat;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;

protected:
    void Start() override;
};
