#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

// Gives its renderer its own copy of the material, stretched Tiling times along v, and slides
// that texture along v on demand.
class MoveTextureScript : public engine::Component {
public:
    float Tiling = 1.0f;
    std::shared_ptr<engine::Material> MaterialCopy;
    engine::Ref<engine::MeshRenderer> ObjectMeshRenderer;
    engine::Vector2 InitTiling;

    void MoveTexture(float Lengh);

protected:
    void Start() override;
};
