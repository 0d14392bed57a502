/*
 * Answers opacity, raycast and interaction questions by walking up from an element through the
 * enabled groups above it. Groups register themselves on their RectTransform, and changes that
 * affect interaction are pushed to the selectables below, while opacity and raycast blocking are
 * read when asked for.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// Stops at the first group that fails the test. A group that ignores its parents is still tested
// itself before the walk ends.
template <class F> bool AllGroups(const Transform& from, F test) {
    for (const Transform* t = &from; t; t = t->parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        const CanvasGroup* g = rt ? rt->canvasGroup() : nullptr;
        if (!g) continue;
        if (!test(*g)) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}
} // namespace

void CanvasGroup::SetAlpha(float value) {
    m_Alpha = Mathf::Clamp01(value);
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == m_Interactable) return;
    m_Interactable = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    m_BlocksRaycasts = value;
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == m_IgnoreParentGroups) return;
    m_IgnoreParentGroups = value;
    Changed();
}

void CanvasGroup::Changed() {
    if (isActiveAndEnabled()) Selectable::RefreshUnder(transform());
}

void CanvasGroup::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) rt->m_Group = this;
    Selectable::RefreshUnder(transform());
}

void CanvasGroup::OnDisable() {
    // Another group may have taken the slot since; its registration must stay.
    if (auto* rt = dynamic_cast<RectTransform*>(&transform()); rt && rt->m_Group == this)
        rt->m_Group = nullptr;
    Selectable::RefreshUnder(transform());
}

bool CanvasGroup::AllowsRaycasts(const Transform& from) {
    return AllGroups(from, [](const CanvasGroup& g) { return g.blocksRaycasts(); });
}

bool CanvasGroup::AllowsInteraction(const Transform& from) {
    return AllGroups(from, [](const CanvasGroup& g) { return g.interactable(); });
}

// The test returns true for each group so the walk continues: 0.5 under a parent of 0.5 gives
// 0.25.
float CanvasGroup::AlphaAt(const Transform& from) {
    float alpha = 1.0f;
    AllGroups(from, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

} // namespace engine::ui
