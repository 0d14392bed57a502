#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiMesh.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class RectTransform;

// Something a canvas draws in its element's rectangle. The drawn colour is the vertex colour
// times `color` times the tint (the cross-fade colour selectables drive) times the opacity of
// the canvas groups above. Graphics draw in hierarchy order, a parent before its children.
class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether the pointer stops here (and so reaches this element's handlers).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // The geometry in local space, rebuilt when the rectangle or the look changed.
    const UiMesh& mesh();
    uint64_t meshVersion() const { return m_MeshVersion; }
    // Forces a rebuild on the next draw (for changes the graphic cannot see by itself).
    void SetVerticesDirty() { m_Dirty = true; }
    // mesh() vertex positions in world space (screen pixels on a screen-space canvas).
    const std::vector<Vector2>& worldPositions();

    Color tint() const { return m_Tint; }
    void SetTint(Color value);
    // Moves the tint to `target` over `duration` seconds (at once when 0); `useAlpha` false
    // keeps the tint's alpha.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Whether a screen point hits this graphic (inside its rectangle by default).
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    virtual void PopulateMesh(UiMesh& mesh, const Rect& rect) = 0;
    // True when the look changed since the last rebuild (subclasses compare their fields).
    virtual bool LookChanged() { return false; }

    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    UiMesh m_Mesh;
    Rect m_MeshRect;
    bool m_Dirty = true;
    uint64_t m_MeshVersion = 0;

    std::vector<Vector2> m_World;
    uint64_t m_WorldTransformVersion = ~uint64_t(0);
    uint64_t m_WorldMeshVersion = ~uint64_t(0);

    Color m_Tint = Color::white();
    TweenPtr m_TintTween;
};

} // namespace engine::ui
