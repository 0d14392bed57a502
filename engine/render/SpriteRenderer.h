#pragma once

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Sprite;

// Draws a sprite as a flat quad in the object's XY plane, facing -z, its pivot at the origin.
// The colour tints the picture (through the vertex colours, so renderers share materials);
// flips mirror it in place.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Collect(DrawList& list, const CameraView& camera) override;

    // Unlit, alpha blended, both sides: what a sprite draws with unless given a material.
    static const std::shared_ptr<Material>& DefaultMaterial();

private:
    void Rebuild();

    Mesh m_Mesh{"Sprite"};
    // What the mesh was built from.
    const Sprite* m_BuiltSprite = nullptr;
    Color m_BuiltColor;
    bool m_BuiltFlipX = false, m_BuiltFlipY = false;
    uint64_t m_BuiltShape = 0;
};

} // namespace engine
