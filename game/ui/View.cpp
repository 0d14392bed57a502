/*
 * Runs a screen's entrance and exit. Show and Hide record the neighbouring view, switch input on
 * or off, and start a fresh sequence through DefineShowAnim or DefineHideAnim. Overrides fill that
 * sequence with the In and Out movements, which all end in Move. The neighbour has to be recorded
 * before the sequence is built, because TakenOver and HandedOver read it while building.
 */
#include "game/ui/View.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TweenHelper.h"

using Orvane::Helper::Anchors;
using Orvane::Helper::Edge;
using Orvane::Helper::TweenHelper;

void View::Awake() {
    ViewGroup::Awake();
    // The list is filled once, from active children, so a widget added later is not found by
    // TryGetViewComponent.
    for (ViewComponent* c : GetComponentsInChildren<ViewComponent>(false))
        m_ViewComponents.emplace_back(c);
}

void View::Show(View* _PreviousView) {
    m_PreviousView = _PreviousView;
    OnBeforeShow.Invoke(this);
    SetIsInteractable(true);
    ShowAnim();
}

void View::Hide(View* _NextView) {
    m_NextView = _NextView;
    SetIsInteractable(false);
    HideAnim();
}

void View::ShowAnim() {
    // Stops the running sequence first, or an exit and an entrance could pull the same anchors in
    // two directions.
    if (m_Anim) m_Anim->Kill();
    DefineShowAnim();
}

void View::HideAnim() {
    if (m_Anim) m_Anim->Kill();
    DefineHideAnim();
}

void View::DefineShowAnim() {
    // The base sequence is empty. An override needs m_Anim set before it adds movements, since
    // Move does nothing without it.
    m_Anim = engine::Tweens::Sequence();
}

void View::DefineHideAnim() {
    m_Anim = engine::Tweens::Sequence();
}

void View::Move(ViewComponent* widget, const Anchors& to, const Anchors* from, float duration,
                float delay) {
    engine::ui::RectTransform* rect = widget ? widget->Rect() : nullptr;
    if (!rect || !m_Anim) return;
    if (from)
        TweenHelper::TranslateAnchors(*m_Anim, *rect, duration, to, *from, delay,
                                      engine::Ease::OutExpo);
    else
        TweenHelper::TranslateAnchors(*m_Anim, *rect, duration, to, delay, engine::Ease::OutExpo);
}

void View::InFrom(ViewComponent* widget, Edge edge, float duration, float delay) {
    if (!widget) return;
    const Anchors off = widget->InitAnchors.GetOffScreenAnchors(edge);
    Move(widget, widget->InitAnchors, &off, duration, delay);
}

void View::InFromCentre(ViewComponent* widget, float duration, float delay) {
    if (!widget) return;
    const Anchors centre = widget->InitAnchors.GetCenterAnchors();
    Move(widget, widget->InitAnchors, &centre, duration, delay);
}

void View::OutTo(ViewComponent* widget, Edge edge, float duration) {
    if (widget)
        Move(widget, widget->InitAnchors.GetOffScreenAnchors(edge), nullptr, duration, 0.0f);
}

void View::OutToCentre(ViewComponent* widget, float duration) {
    if (widget) Move(widget, widget->InitAnchors.GetCenterAnchors(), nullptr, duration, 0.0f);
}
