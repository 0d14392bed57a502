/*
 * Finds the mesh on the same object and queues one draw command per material pass, each with the
 * object's matrix and world box. Both bounds and Collect read the shared mesh through the filter,
 * so a mesh replaced there is picked up at the next call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

namespace engine {

const std::shared_ptr<Material>& MeshRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Lit");
        m->name = "Default-Material";
        return m;
    }();
    return material;
}

MeshFilter* MeshRenderer::Filter() {
    if (!m_Filter) m_Filter = GetComponent<MeshFilter>();
    return m_Filter.get();
}

Bounds MeshRenderer::bounds() const {
    // A const method cannot fill the cache, so it looks the filter up itself until Filter has
    // stored it.
    const MeshFilter* filter = m_Filter ? m_Filter.get() : GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Bounds(transform().position(), Vector3::zero());
    return filter->sharedMesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Collect(DrawList& list, const CameraView&) {
    MeshFilter* filter = Filter();
    if (!filter || !filter->sharedMesh) return;
    Mesh& mesh = *filter->sharedMesh;
    const int subMeshes = mesh.subMeshCount();
    if (subMeshes == 0 || mesh.vertexCount() == 0) return;
    const Matrix4x4& model = transform().localToWorldMatrix();
    const Bounds world = mesh.bounds().Transformed(model);
    const size_t passes = std::max(materials.size(), size_t(1));
    for (size_t i = 0; i < passes; ++i) {
        Material* m = MaterialAt(i, materials.empty() ? DefaultMaterial().get() : nullptr);
        if (!m) continue;
        DrawCommand& c =
            list.Add(mesh, std::min(int(i), subMeshes - 1), *m, model, world, gameObject().layer);
        c.sortingOrder = sortingOrder;
    }
}

} // namespace engine
