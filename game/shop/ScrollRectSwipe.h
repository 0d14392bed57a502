#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace OrvanePackages::Tech::ScrollRectSwipe {

// A scroll rectangle whose content holds pages of equal width side by side (its active
// children): a drag moves the content freely and the release glides to a whole page chosen
// from the drag's speed, never more than one page from where the drag began. Drags along the
// axis it does not scroll go to the parents, so a vertical list can sit inside it.
class ScrollRectSwipe : public engine::ui::ScrollRect {
public:
    using PageEvent = engine::Event<int32_t>;

    bool routeToParent = false;
    engine::Vector2 currentItemPositionIndex;
    std::deque<std::pair<engine::Vector2, double>> previousTimePositions;
    bool m_Interactable = true;
    bool m_Swipe = true;
    float m_AccuracyRatio = 0.025f;
    int32_t m_QueueSize = 10;
    bool m_ResetVerticalScrollOnSwipe = true;
    int32_t CurrentPage = 0;
    // Raised on every page change request, even to the page already shown.
    PageEvent OnPageChanged;

    void ChangePage(int32_t _index, bool _instant);
    int32_t PageCount() const;
    float PageWidth() const;
    bool IsGliding() const { return m_Target.has_value(); }

    void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void RecordSample();
    // The page (0, -1, -2 ...) the release leads to.
    int32_t ChooseTarget(float deltaX, float duration) const;
    void ResetChildren(int32_t pageIndex);
    engine::Vector2 ContentPosition() const;

    std::vector<engine::Ref<ScrollRectSwipe>> m_ScrollRectSwipeChilds;
    bool m_ChildsCollected = false;
    bool m_DragStarted = false; // a drag this swiper began (not skipped as non-interactable)
    std::optional<engine::Vector2> m_Target;
};

} // namespace OrvanePackages::Tech::ScrollRectSwipe
