/*
 * Manages a renderer's material slots and its place in the list of enabled renderers. m_OwnCopy
 * runs parallel to `materials`: a slot is cloned when first requested for editing, and the setters
 * clear its flag so that the next request clones the new asset.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"

namespace engine {

Material* Renderer::material() {
    if (materials.empty() || !materials[0]) return nullptr;
    // `materials` is public and may have grown since the last call; added slots start as not
    // copied.
    if (m_OwnCopy.size() < materials.size()) m_OwnCopy.resize(materials.size(), false);
    if (!m_OwnCopy[0]) {
        materials[0] = std::make_shared<Material>(*materials[0]);
        m_OwnCopy[0] = true;
    }
    return materials[0].get();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials[0] = std::move(material);
    }
    if (!m_OwnCopy.empty()) m_OwnCopy[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    m_OwnCopy.assign(materials.size(), false);
}

std::vector<Material*> Renderer::GetMaterials() {
    if (m_OwnCopy.size() < materials.size()) m_OwnCopy.resize(materials.size(), false);
    std::vector<Material*> out;
    out.reserve(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        if (materials[i] && !m_OwnCopy[i]) {
            materials[i] = std::make_shared<Material>(*materials[i]);
            m_OwnCopy[i] = true;
        }
        // Empty slots give null, so indices match `materials`.
        out.push_back(materials[i].get());
    }
    return out;
}

Material* Renderer::MaterialAt(size_t index, Material* fallback) const {
    if (index < materials.size() && materials[index]) return materials[index].get();
    return fallback;
}

void Renderer::OnEnable() {
    m_Slot = int32_t(s_All.size());
    s_All.push_back(this);
}

void Renderer::OnDisable() {
    // A repeated call stops here, since m_Slot is already -1.
    if (m_Slot < 0 || size_t(m_Slot) >= s_All.size() || s_All[size_t(m_Slot)] != this) return;
    // Removing keeps the others in enable order (draw order ties follow it).
    s_All.erase(s_All.begin() + m_Slot);
    // Removing A from A, B, C moves B to 0 and C to 1, so their stored slots must follow.
    for (size_t i = size_t(m_Slot); i < s_All.size(); ++i)
        s_All[i]->m_Slot = int32_t(i);
    m_Slot = -1;
}

} // namespace engine
