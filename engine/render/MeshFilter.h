#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Mesh;

// Holds the mesh a MeshRenderer on the same object draws. `sharedMesh` is the asset (or a mesh
// built in code); `mesh()` gives this object its own copy on first use, so edits stay here.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

protected:
    bool ReceivesUpdates() const override { return false; }

private:
    bool m_OwnCopy = false;
};

} // namespace engine
