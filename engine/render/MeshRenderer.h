#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object: sub-mesh i with material i. Materials
// beyond the last sub-mesh draw that sub-mesh again (an extra pass); sub-meshes without a
// material are not drawn.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Collect(DrawList& list, const CameraView& camera) override;

    // White "Lit", for renderers without any material.
    static const std::shared_ptr<Material>& DefaultMaterial();

private:
    MeshFilter* Filter();
    Ref<MeshFilter> m_Filter;
};

} // namespace engine
