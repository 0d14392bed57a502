#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/ui/ViewComponent.h"
#include "game/ui/ViewGroup.h"

#include <vector>

// Base of a full-screen view. It knows the view shown before it and the one that replaced it,
// and builds its entrance and its exit as one tween sequence each (at most one runs).
class View : public ViewGroup {
public:
    static inline engine::Event<View*> OnBeforeShow;

    virtual void Show(View* _PreviousView);
    virtual void Hide(View* _NextView);

    template <class T> bool TryGetViewComponent(T*& _Component) const {
        for (const engine::Ref<ViewComponent>& c : m_ViewComponents)
            if (auto* found = dynamic_cast<T*>(c.get())) {
                _Component = found;
                return true;
            }
        _Component = nullptr;
        return false;
    }
    template <class T> bool HasViewComponent() const {
        T* found = nullptr;
        return TryGetViewComponent(found);
    }
    template <class T> T* GetViewComponent() const {
        T* found = nullptr;
        TryGetViewComponent(found);
        return found;
    }

    void ShowAnim();
    void HideAnim();

    View* PreviousView() const { return m_PreviousView.get(); }
    View* NextView() const { return m_NextView.get(); }
    const engine::SequencePtr& Anim() const { return m_Anim; }

protected:
    void Awake() override;
    virtual void DefineShowAnim();
    virtual void DefineHideAnim();

    // The movements screens build their sequences from (exponential ease-out; delays from the
    // sequence start). A missing widget is skipped.
    void InFrom(ViewComponent* widget, Orvane::Helper::Edge edge, float duration, float delay);
    void InFromCentre(ViewComponent* widget, float duration, float delay);
    void OutTo(ViewComponent* widget, Orvane::Helper::Edge edge, float duration);
    void OutToCentre(ViewComponent* widget, float duration);
    // From the place of the same widget class on the previous view, else in from the edge.
    template <class K>
    void TakenOver(K* widget, Orvane::Helper::Edge edge, float duration, float delay) {
        if (!widget) return;
        K* before = nullptr;
        if (View* previous = m_PreviousView.get();
            previous && previous->TryGetViewComponent(before))
            Move(widget, widget->InitAnchors, &before->InitAnchors, duration, delay);
        else
            InFrom(widget, edge, duration, delay);
    }
    // Into its centre in `duration` when the next view has the same widget class (which takes
    // its place), else out to the edge in `edgeDuration`.
    template <class K>
    void HandedOver(K* widget, float duration, Orvane::Helper::Edge edge, float edgeDuration) {
        if (!widget) return;
        View* next = m_NextView.get();
        if (next && next->HasViewComponent<K>())
            OutToCentre(widget, duration);
        else
            OutTo(widget, edge, edgeDuration);
    }
    void Move(ViewComponent* widget, const Orvane::Helper::Anchors& to,
              const Orvane::Helper::Anchors* from, float duration, float delay);

    std::vector<engine::Ref<ViewComponent>> m_ViewComponents;
    engine::Ref<View> m_PreviousView;
    engine::Ref<View> m_NextView;
    engine::SequencePtr m_Anim;
};
