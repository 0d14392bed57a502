/*
 * Appends draw commands to the frame's list; one overload derives the world bounds from the mesh,
 * then hands over to the other, which fills the entry.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Mesh.h"

namespace engine {

DrawCommand& DrawList::Add(Mesh& mesh, int subMesh, Material& material,
                           const Matrix4x4& localToWorld, int layer) {
    return Add(mesh, subMesh, material, localToWorld, mesh.bounds().Transformed(localToWorld),
               layer);
}

DrawCommand& DrawList::Add(Mesh& mesh, int subMesh, Material& material,
                           const Matrix4x4& localToWorld, const Bounds& worldBounds, int layer) {
    // The reference returned holds only until a later Add makes the vector grow.
    DrawCommand& c = m_Commands.emplace_back();
    c.mesh = &mesh;
    c.subMesh = subMesh;
    c.material = &material;
    c.localToWorld = localToWorld;
    c.worldBounds = worldBounds;
    c.layer = layer;
    return c;
}

} // namespace engine
