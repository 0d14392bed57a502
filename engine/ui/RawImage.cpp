/*
 * Draws the element as one textured quad and detects changes by comparing texture and uvRect with
 * the copies last seen.
 */
#include "engine/ui/RawImage.h"

namespace engine::ui {

void RawImage::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    mesh.SetTexture(texture);
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    mesh.AddQuad(rect, uvRect);
}

bool RawImage::LookChanged() {
    if (texture.get() == m_Texture && uvRect == m_UvRect) return false;
    m_Texture = texture.get();
    m_UvRect = uvRect;
    return true;
}

} // namespace engine::ui
