/*
 * Pages a horizontal scroll rectangle by swipe. A drag goes either to the base class or to the
 * parents, decided once in OnBeginDrag, while OnDrag keeps the latest positions with their times.
 * On release ChooseTarget turns these into a page and ChangePage stores the glide's goal in
 * m_Target, which Update approaches frame by frame. Content positions run negative to the right,
 * so page 2 lies at -2 page widths; ChooseTarget works in those negative numbers and ChangePage in
 * positive indices.
 */
#include "game/shop/ScrollRectSwipe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvanePackages::Tech::ScrollRectSwipe {

using engine::Vector2;
using engine::ui::ExecuteEvents;
using engine::ui::IBeginDragHandler;
using engine::ui::IDragHandler;
using engine::ui::IEndDragHandler;
using engine::ui::IInitializePotentialDragHandler;
using engine::ui::PointerEventData;

namespace {
// Halves go to the even neighbour, so a content exactly between two pages picks one fixed side.
float RoundHalfEven(float v) {
    // Relies on the default rounding mode, in which -1.5 and -2.5 both give -2.
    return std::nearbyint(v);
}
} // namespace

int32_t ScrollRectSwipe::PageCount() const {
    if (!content) return 0;
    int32_t n = 0;
    for (const engine::Transform* child : content->children())
        if (child->gameObject().activeSelf()) ++n;
    return n;
}

// Content 3000 wide with 3 active children gives 1000. Zero stands for no pages, and ChooseTarget
// tests for it before dividing.
float ScrollRectSwipe::PageWidth() const {
    const int32_t n = PageCount();
    if (!content || n == 0) return 0.0f;
    return content->rect().width / static_cast<float>(n);
}

Vector2 ScrollRectSwipe::ContentPosition() const {
    return content ? content->anchoredPosition() : Vector2::zero();
}

void ScrollRectSwipe::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The direction of the drag is not known yet, so both the parents and this rectangle are
    // prepared.
    ExecuteEvents::ExecuteOnParents<IInitializePotentialDragHandler>(
        *this, eventData, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectSwipe::OnBeginDrag(PointerEventData& eventData) {
    m_DragStarted = false;
    if (!m_Interactable) return;
    m_DragStarted = true;
    const Vector2 d = eventData.position - eventData.pressPosition;
    // With horizontal scrolling only, a movement of (10, 30) goes to the parents and (30, 10)
    // stays here; an exact diagonal stays too.
    routeToParent = (!horizontal && std::fabs(d.x) > std::fabs(d.y)) ||
                    (!vertical && std::fabs(d.y) > std::fabs(d.x));
    if (routeToParent) {
        ExecuteEvents::ExecuteOnParents<IBeginDragHandler>(*this, eventData,
                                                           &IBeginDragHandler::OnBeginDrag);
    } else {
        // A new drag takes over from a glide.
        m_Target.reset();
        ScrollRect::OnBeginDrag(eventData);
    }
    if (m_Swipe && content) {
        const Vector2 size(content->rect().width, content->rect().height);
        const float n = static_cast<float>(PageCount());
        const Vector2 position = ContentPosition();
        // The start position in pages: x = -1000 in content 3000 wide with 3 pages gives -1.
        // ChooseTarget limits the swipe around this value.
        currentItemPositionIndex = Vector2(size.x > 0.0f ? position.x * n / size.x : 0.0f,
                                           size.y > 0.0f ? position.y * n / size.y : 0.0f);
        previousTimePositions.clear();
    }
}

void ScrollRectSwipe::OnDrag(PointerEventData& eventData) {
    if (!m_DragStarted) return;
    if (routeToParent)
        ExecuteEvents::ExecuteOnParents<IDragHandler>(*this, eventData, &IDragHandler::OnDrag);
    else
        ScrollRect::OnDrag(eventData);
    if (m_Swipe) RecordSample();
}

void ScrollRectSwipe::RecordSample() {
    // At least one, since a limit of zero would make the loop pop from an empty deque.
    const size_t limit = static_cast<size_t>(std::max(1, m_QueueSize));
    while (previousTimePositions.size() >= limit)
        previousTimePositions.pop_front();
    // Unscaled time keeps the speed measurable while game time is slowed or stopped.
    previousTimePositions.emplace_back(ContentPosition(), engine::Time::unscaledTime);
}

void ScrollRectSwipe::OnEndDrag(PointerEventData& eventData) {
    if (!m_DragStarted) return;
    m_DragStarted = false;
    if (routeToParent)
        ExecuteEvents::ExecuteOnParents<IEndDragHandler>(*this, eventData,
                                                         &IEndDragHandler::OnEndDrag);
    else
        ScrollRect::OnEndDrag(eventData);
    routeToParent = false;
    if (!m_Swipe || !horizontal || !content) return;
    float deltaX = 0.0f;
    float duration = 0.0f;
    if (!previousTimePositions.empty()) {
        deltaX = previousTimePositions.back().first.x - previousTimePositions.front().first.x;
        duration = static_cast<float>(previousTimePositions.back().second -
                                      previousTimePositions.front().second);
    }
    // ChooseTarget answers 0, -1, -2 and so on, hence the minus sign to get a page index.
    ChangePage(-ChooseTarget(deltaX, duration), false);
}

int32_t ScrollRectSwipe::ChooseTarget(float deltaX, float duration) const {
    const float width = PageWidth();
    const int32_t pages = PageCount();
    const float x = ContentPosition().x;
    if (width <= 0.0f || pages == 0) return 0;

    // The release speed: the mean speed of the samples, worn down over the drag's length.
    float v = 0.0f;
    int intervals = 0;
    for (size_t i = 1; i < previousTimePositions.size(); ++i) {
        const double dt = previousTimePositions[i].second - previousTimePositions[i - 1].second;
        if (dt <= 0.0) continue; // two samples of one frame say nothing of speed
        v += static_cast<float>(
            (previousTimePositions[i].first.x - previousTimePositions[i - 1].first.x) / dt);
        ++intervals;
    }
    if (intervals > 0) v = v / static_cast<float>(intervals) * std::pow(decelerationRate, duration);
    // Less than one unit per second counts as standing still, which also ends the loop below.
    if (std::fabs(v) < 1.0f) v = 0.0f;

    // Where the glide of the scroll rectangle would take it, in a few coarse steps.
    const float decay = std::pow(decelerationRate, duration);
    float p = x + v * duration;
    // The ratio sets the most steps the forecast may take: 0.025 gives 12.975, so k runs from 0 to
    // 12 at the most.
    const float rounds = 1.0f + 479.0f * m_AccuracyRatio;
    for (int k = 0; static_cast<float>(k) <= rounds && std::fabs(v) >= 1.0f; ++k) {
        v *= decay;
        if (std::fabs(v) < 1.0f) v = 0.0f;
        p += v * duration;
    }

    float nearest = RoundHalfEven(x / width);
    // A forecast of more than one page width turns the page even if the content has hardly moved.
    // With pages 1000 wide and x = -300 the nearest is 0; a leftward swipe forecast to end beyond
    // -1300 makes it -1.
    if (std::fabs(x - p) > width) nearest += deltaX > 0.0f ? 1.0f : -1.0f;
    const float start = currentItemPositionIndex.x;
    // One page either way from the start, within the existing pages. With 3 pages, a start at -1
    // allows -2 to 0 and a start at 0 allows -1 to 0.
    const float lo = std::max(RoundHalfEven(start) - 1.0f, 1.0f - static_cast<float>(pages));
    const float hi = std::min(RoundHalfEven(start + 1.0f), 0.0f);
    // Content pulled far past the last page can put lo above hi, which std::clamp does not allow;
    // the inner min prevents that.
    return static_cast<int32_t>(std::clamp(nearest, std::min(lo, hi), hi));
}

void ScrollRectSwipe::ChangePage(int32_t _index, bool _instant) {
    if (horizontal && content) {
        const int32_t pages = PageCount();
        // The inner max keeps the range valid when there are no pages.
        _index = std::clamp(_index, 0, std::max(0, pages - 1));
        const Vector2 target(-PageWidth() * static_cast<float>(_index), ContentPosition().y);
        CurrentPage = _index;
        m_Target.reset();
        // Ends any leftover inertia, which would otherwise carry the content away from the new
        // page.
        StopMovement();
        if (_instant) {
            content->SetAnchoredPosition(target);
            UpdateBounds();
            // An instant jump has no arrival in Update, so the inner lists are reset here, unless
            // the page is the one where the last drag began.
            if (m_ResetVerticalScrollOnSwipe &&
                static_cast<float>(-_index) != currentItemPositionIndex.x)
                ResetChildren(_index);
        } else {
            m_Target = target;
        }
    }
    // Raised at the request, so during a glide listeners hear of the new page before it has
    // arrived.
    OnPageChanged.Invoke(_index);
}

void ScrollRectSwipe::Update() {
    if (!m_Target || !content) return;
    // The page glide replaces the scroll rectangle's own inertia and spring.
    StopMovement();
    const Vector2 position = ContentPosition();
    const Vector2 target = *m_Target;
    const float distance = (target - position).magnitude();
    // Arrival: the glide ends here, and the inner lists are reset only now rather than while the
    // pages still move.
    if (distance <= 0.05f) {
        m_Target.reset();
        if (m_ResetVerticalScrollOnSwipe) ResetChildren(CurrentPage);
        return;
    }
    // Each frame covers the share decelerationRate of the remaining way, which alone would never
    // quite arrive. Below 5 units the content jumps onto the target, and the next frame finds no
    // distance left and ends the glide.
    const Vector2 next =
        distance >= 5.0f ? Vector2::Lerp(position, target, decelerationRate) : target;
    content->SetAnchoredPosition(next);
    UpdateBounds();
}

void ScrollRectSwipe::ResetChildren(int32_t pageIndex) {
    // The inner swipers are gathered once, at the first reset; ones added later are not included.
    if (!m_ChildsCollected) {
        m_ChildsCollected = true;
        for (ScrollRectSwipe* child : GetComponentsInChildren<ScrollRectSwipe>(true))
            if (child != this) m_ScrollRectSwipeChilds.emplace_back(child);
    }
    const float page = std::fabs(static_cast<float>(pageIndex));
    for (size_t i = 0; i < m_ScrollRectSwipeChilds.size(); ++i) {
        ScrollRectSwipe* child = m_ScrollRectSwipeChilds[i].get();
        if (!child) continue;
        // The position in the list is taken as the page number, so the inner swipers must come in
        // page order, one per page. The shown page keeps its scroll position.
        if (std::fabs(static_cast<float>(i) - page) > std::numeric_limits<float>::epsilon())
            child->SetVerticalNormalizedPosition(1.0f);
    }
}

} // namespace OrvanePackages::Tech::ScrollRectSwipe
