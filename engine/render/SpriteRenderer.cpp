/*
 * Turns a sprite into a tinted, textured quad and queues it for drawing. Collect compares the
 * sprite, its shape fingerprint, colour and flips with what the mesh was last built from, calls
 * Rebuild on a difference, then adds a draw command. The texture travels with that command rather
 * than with the material, so sprites can share the default material.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <cstring>

namespace engine {

namespace {

// A fingerprint of the sprite's rectangle, pivot and scale: a sprite edited in place rebuilds.
uint64_t ShapeOf(const Sprite& s) {
    // The raw bytes are hashed, so 0.0 and -0.0 count as different; that costs a rebuild at most.
    const float values[7] = {s.rect.x,  s.rect.y,  s.rect.width,   s.rect.height,
                             s.pivot.x, s.pivot.y, s.pixelsPerUnit};
    uint64_t h = 1469598103934665603ull;
    unsigned char bytes[sizeof(values)];
    std::memcpy(bytes, values, sizeof(values));
    for (unsigned char b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

} // namespace

const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Unlit");
        m->name = "Sprites-Default";
        m->SetBlendMode(BlendMode::Alpha);
        m->SetCullMode(CullMode::Off);
        return m;
    }();
    return material;
}

Bounds SpriteRenderer::bounds() const {
    // Without a sprite the bounds shrink to a point at the object's position.
    if (!sprite) return Bounds(transform().position(), Vector3::zero());
    return sprite->bounds().Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::Rebuild() {
    const Sprite& s = *sprite;
    const Bounds b = s.bounds();
    const Rect uv = s.uvRect();
    float x0 = b.min().x, x1 = b.max().x, y0 = b.min().y, y1 = b.max().y;
    float u0 = uv.x, u1 = uv.xMax(), v0 = uv.y, v1 = uv.yMax();
    // A flip mirrors the picture around the pivot, as a negative scale would.
    if (flipX) {
        // Corners at -1 and 3 become -3 and 1: x0 stays the left edge, so the winding holds, and
        // the swapped u values do the mirroring.
        std::swap(x0, x1), x0 = -x0, x1 = -x1;
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(y0, y1), y0 = -y0, y1 = -y1;
        std::swap(v0, v1);
    }
    m_Mesh.SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}});
    m_Mesh.SetUVs({{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}});
    m_Mesh.SetNormals(std::vector<Vector3>(4, Vector3::back()));
    m_Mesh.SetColors(std::vector<Color>(4, color));
    m_Mesh.SetTriangles({0, 2, 3, 0, 3, 1}, 0);
    // Records what Collect compares; a new input to the mesh needs a field here and a test there.
    m_BuiltSprite = sprite.get();
    m_BuiltColor = color;
    m_BuiltFlipX = flipX;
    m_BuiltFlipY = flipY;
    m_BuiltShape = ShapeOf(s);
}

void SpriteRenderer::Collect(DrawList& list, const CameraView&) {
    // Rebuild dereferences the sprite, so this test has to come first.
    if (!sprite || !sprite->texture) return;
    if (sprite.get() != m_BuiltSprite || color != m_BuiltColor || flipX != m_BuiltFlipX ||
        flipY != m_BuiltFlipY || ShapeOf(*sprite) != m_BuiltShape) {
        Rebuild();
    }
    Material* m = MaterialAt(0, DefaultMaterial().get());
    if (!m) return;
    const Matrix4x4& model = transform().localToWorldMatrix();
    DrawCommand& c =
        list.Add(m_Mesh, 0, *m, model, m_Mesh.bounds().Transformed(model), gameObject().layer);
    c.sortingOrder = sortingOrder;
    c.mainTexture = sprite->texture.get();
}

} // namespace engine
