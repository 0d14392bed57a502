#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

Mesh* MeshFilter::mesh() {
    if (!sharedMesh) {
        sharedMesh = std::make_shared<Mesh>();
        m_OwnCopy = true;
    } else if (!m_OwnCopy) {
        sharedMesh = std::make_shared<Mesh>(*sharedMesh);
        m_OwnCopy = true;
    }
    return sharedMesh.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    // A mesh handed over in code belongs to this object already.
    m_OwnCopy = true;
}

} // namespace engine
