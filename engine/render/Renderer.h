#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

#include <memory>
#include <vector>

namespace engine {

class DrawList;
class Material;
struct CameraView;

// The base of everything drawn in the 3D scene. `materials` are the shared assets the
// renderer was given; `material()` turns the first one into this renderer's own copy on first
// use, so its edits stay on this object (sharedMaterial then returns that copy, as the asset
// is no longer used here).
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    // Added to the camera distance of transparent draws: higher draws later (on top).
    int32_t sortingOrder = 0;

    // This renderer's own copy of the first material, made on first use. Null when the
    // renderer has no material.
    Material* material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    // Own copies of every material (made on first use), in order.
    std::vector<Material*> GetMaterials();

    // World-space box of what the renderer draws (empty at the origin when nothing).
    virtual Bounds bounds() const = 0;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& All() { return s_All; }

    // Called by the scene renderer once per camera: adds this renderer's draws.
    virtual void Collect(DrawList& list, const CameraView& camera) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

    // The material for slot `index`, or `fallback` when the slot is empty.
    Material* MaterialAt(size_t index, Material* fallback) const;

private:
    std::vector<bool> m_OwnCopy; // slot holds a copy made by material() / GetMaterials()
    int32_t m_Slot = -1;
    static inline std::vector<Renderer*> s_All;
};

} // namespace engine
