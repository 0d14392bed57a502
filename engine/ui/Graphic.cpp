/*
 * Caches an element's geometry in local and world space and rebuilds each copy only when something
 * it was built from has changed. The world copy asks for the local one first and compares version
 * counters, so a mesh rebuild carries through to it. The tint is kept apart from the mesh: neither
 * SetTint nor a fade marks the geometry dirty.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

const UiMesh& Graphic::mesh() {
    RectTransform* rt = rectTransform();
    const Rect rect = rt ? rt->rect() : Rect();
    const bool changed = LookChanged(); // always asked, so subclasses keep their snapshot
    if (m_Dirty || changed || rect != m_MeshRect) {
        m_Mesh.Clear();
        PopulateMesh(m_Mesh, rect);
        m_MeshRect = rect;
        m_Dirty = false;
        // worldPositions learns of a rebuild from this counter alone, since the vertex count may
        // stay the same.
        ++m_MeshVersion;
    }
    return m_Mesh;
}

const std::vector<Vector2>& Graphic::worldPositions() {
    const UiMesh& m = mesh();
    // The matrix first: once it is computed the transform chain is clean, and from then on
    // every change above bumps the version.
    const Matrix4x4& world = transform().localToWorldMatrix();
    const uint64_t version = transform().version();
    if (version != m_WorldTransformVersion || m_MeshVersion != m_WorldMeshVersion) {
        m_World.resize(m.vertices.size());
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            const Vector2 p = m.vertices[i].position;
            const Vector3 w = world.MultiplyPoint3x4(Vector3(p.x, p.y, 0.0f));
            m_World[i] = Vector2(w.x, w.y);
        }
        m_WorldTransformVersion = version;
        m_WorldMeshVersion = m_MeshVersion;
    }
    return m_World;
}

void Graphic::SetTint(Color value) {
    if (m_TintTween) m_TintTween->Kill();
    m_TintTween = nullptr;
    m_Tint = value;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = m_Tint.a;
    if (m_TintTween) m_TintTween->Kill();
    m_TintTween = nullptr;
    // The tween below captures `this`, so no fade starts on a disabled graphic: it jumps to the
    // target, just as OnDisable completes a running one.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        m_Tint = target;
        return;
    }
    m_TintTween = Tweens::To<Color>([this] { return m_Tint; },
                                    [this](const Color& c) { m_Tint = c; }, target, duration);
    m_TintTween->SetEase(Ease::Linear)->SetUpdate(ignoreTimeScale)->SetTarget(this);
}

// Starts from the tint as it stands, so a colour fade in progress stops at its present colour and
// only alpha moves on.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = m_Tint;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::OnEnable() {
    if (RectTransform* rt = rectTransform()) rt->m_Graphic = this;
    m_Dirty = true;
}

void Graphic::OnDisable() {
    // A graphic enabled later on the same element may have taken the slot and must keep it.
    if (RectTransform* rt = rectTransform(); rt && rt->m_Graphic == this) rt->m_Graphic = nullptr;
    // A fade that was running lands where it was heading.
    if (m_TintTween && m_TintTween->IsActive()) m_TintTween->Complete();
    m_TintTween = nullptr;
}

} // namespace engine::ui
