#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>

namespace engine {

class Mesh;

// The convex hull of a mesh's vertices. The hull is rebuilt when the mesh is replaced or its
// vertices change (the collider compares the mesh's vertices version every step; RefreshMesh
// forces a rebuild).
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // Only convex hulls are simulated; a non-convex setting is reported once and the hull used.
    bool convex() const { return m_Convex; }
    void SetConvex(bool value);
    void RefreshMesh() { ShapeChanged(); }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, ShapeMass& mass) override;
    bool NeedsPolling() const override { return true; }
    bool SourceChanged() override;

private:
    struct Signature {
        const Mesh* mesh = nullptr;
        uint64_t version = 0;
        friend bool operator==(const Signature&, const Signature&) = default;
    };
    Signature Read() const;

    std::shared_ptr<Mesh> m_Mesh;
    bool m_Convex = true;
    bool m_WarnedConcave = false;
    Signature m_Built;
};

} // namespace engine
