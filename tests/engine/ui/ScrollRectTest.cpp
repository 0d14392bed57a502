/*
 * Drives scroll views with simulated pointer input and checks where the content comes to rest.
 * List builds a masked view with its content, Drag presses and moves without letting go, and the
 * tests release with PointerUp and run more frames to watch gliding, springing back and clamping.
 * The content's anchored position is the measure throughout: it starts at 0, y grows as a vertical
 * list scrolls down, and x falls as a horizontal one moves to later pages. The pager adds the
 * nested case, where one drag belongs to either the inner or the outer view.
 */
#include "engine/ui/ScrollRect.h"
#include "UiFixture.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

// A horizontal pager that hands drags it does not scroll to the objects above it.
class Pager : public ScrollRect {
public:
    // Decided once when a drag begins and kept until it ends, so that the begin, move and end
    // events of one drag go to the same receiver.
    bool routeToParent = false;

    void OnInitializePotentialDrag(PointerEventData& e) override {
        // At the press the direction is still unknown, so both the parents and this view are
        // prepared.
        ExecuteEvents::ExecuteOnParents<IInitializePotentialDragHandler>(
            *this, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        ScrollRect::OnInitializePotentialDrag(e);
    }
    void OnBeginDrag(PointerEventData& e) override {
        // The direction is judged on the whole way since the press. A drag is passed on when it
        // runs mainly along an axis this view does not scroll: for a horizontal pager, (0, 20)
        // goes to the parents and (-20, 0) stays. An exact diagonal meets neither strict
        // comparison and stays here.
        const Vector2 d = e.position - e.pressPosition;
        routeToParent = (!horizontal && std::fabs(d.x) > std::fabs(d.y)) ||
                        (!vertical && std::fabs(d.y) > std::fabs(d.x));
        if (routeToParent)
            ExecuteEvents::ExecuteOnParents<IBeginDragHandler>(*this, e,
                                                               &IBeginDragHandler::OnBeginDrag);
        else
            ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (routeToParent)
            ExecuteEvents::ExecuteOnParents<IDragHandler>(*this, e, &IDragHandler::OnDrag);
        else
            ScrollRect::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (routeToParent)
            ExecuteEvents::ExecuteOnParents<IEndDragHandler>(*this, e, &IEndDragHandler::OnEndDrag);
        else
            ScrollRect::OnEndDrag(e);
        // The flag is cleared last, as it still has to choose who gets the end event.
        routeToParent = false;
    }
};

class Scrolling : public uitest::UiFixture {
protected:
    // A 600 x 400 view over a 600 x 1200 list, scrolling vertically.
    template <class S = ScrollRect>
    S& List(RectTransform* parent, Vector2 viewSize, Vector2 contentSize, bool horizontalScroll) {
        RectTransform& view = Box("View", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, viewSize);
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask2D>();
        // The content is pinned to the edge where scrolling starts, left or top, with its pivot on
        // that edge, so position 0 means the beginning. Across the scroll direction it stretches
        // with the view, and that component of contentSize goes unused.
        RectTransform& c =
            horizontalScroll
                ? Box("Content", &view, {0, 0}, {0, 1}, {contentSize.x, 0}, {0, 0}, {0, 0.5f})
                : Box("Content", &view, {0, 1}, {1, 1}, {0, contentSize.y}, {0, 0}, {0.5f, 1});
        c.gameObject().AddComponent<Image>();
        auto& scroll = view.gameObject().AddComponent<S>();
        scroll.content.Reset(&c);
        scroll.horizontal = horizontalScroll;
        scroll.vertical = !horizontalScroll;
        return scroll;
    }
    float Y(ScrollRect& s) { return s.content->anchoredPosition().y; }

    // Press at `from`, then move by `step` per frame `steps` times (no release).
    void Drag(Vector2 from, Vector2 step, int steps) {
        // Each move is measured from the press point, so ten steps of 20 end exactly 200 away.
        PointerDown(from);
        for (int i = 1; i <= steps; ++i)
            PointerMove(from + step * float(i));
    }
    const Vector2 centre{540, 960};
};

TEST_F(Scrolling, AFlickGlidesOnAndSlowsDown) {
    ScrollRect& list = List(nullptr, {600, 400}, {600, 1200}, false);
    Frame();
    Drag(centre, {0, 20}, 10);
    // The drag starts once past the 10 px threshold, at the first move.
    EXPECT_FLOAT_EQ(Y(list), 180.0f);
    // The release is at the last dragged point, so it adds no travel of its own.
    PointerUp(centre + Vector2(0, 200));
    const float released = Y(list);
    EXPECT_GT(list.velocity().y, 500.0f);

    float previousY = released, previousSpeed = list.velocity().y;
    for (int i = 0; i < 60; ++i) {
        Idle();
        // While gliding, the list may neither turn back nor speed up from one frame to the next.
        EXPECT_GE(Y(list), previousY);
        EXPECT_LE(list.velocity().y, previousSpeed);
        previousY = Y(list);
        previousSpeed = list.velocity().y;
    }
    EXPECT_GT(Y(list), released + 200.0f);
    Frames(300);
    // The speed must reach exactly zero rather than fade forever, or the position would still
    // creep in the last check.
    EXPECT_EQ(list.velocity().y, 0.0f);
    const float rest = Y(list);
    // The farthest position is 1200 - 400 = 800. Stopping short of it shows that slowing down
    // ended the glide, not the edge.
    EXPECT_LT(rest, 800.0f); // did not reach the end of the list
    Frames(10);
    EXPECT_EQ(Y(list), rest);
}

TEST_F(Scrolling, PulledPastTheEdgeItFollowsLessAndSpringsBack) {
    ScrollRect& list = List(nullptr, {600, 400}, {600, 1200}, false);
    Frame();
    Drag(centre, {0, -20}, 10); // pulling the top of the list down
    const float pulled = Y(list);
    EXPECT_LT(pulled, -20.0f);
    EXPECT_GT(pulled, -180.0f); // rubber band: less than the finger's 180 px
    PointerUp(centre + Vector2(0, -200));
    Frames(30);
    EXPECT_GT(Y(list), pulled);
    Frames(60);
    EXPECT_NEAR(Y(list), 0.0f, 0.5f);
    EXPECT_EQ(list.velocity(), Vector2::zero());
    // 1 stands for the top of the list and 0 for the bottom.
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(Scrolling, ClampedContentStopsAtTheEdges) {
    ScrollRect& list = List(nullptr, {600, 400}, {600, 1200}, false);
    list.movementType = MovementType::Clamped;
    Frame();
    Drag(centre, {0, -20}, 10);
    EXPECT_EQ(Y(list), 0.0f);
    PointerUp(centre + Vector2(0, -200));
    Drag(centre, {0, 100}, 12); // far past the bottom end
    // The finger moves the content by up to 1200 - 100 = 1100, well over the 800 available.
    EXPECT_FLOAT_EQ(Y(list), 800.0f);
    PointerUp(centre + Vector2(0, 1200));
    Frames(30);
    EXPECT_FLOAT_EQ(Y(list), 800.0f);
}

TEST_F(Scrolling, NormalizedPositionPlacesTheContent) {
    ScrollRect& list = List(nullptr, {600, 400}, {600, 1200}, false);
    std::vector<Vector2> heard;
    list.onValueChanged.Add(this, [&](Vector2 v) { heard.push_back(v); });
    Frame();
    list.SetVerticalNormalizedPosition(0.0f); // the bottom of the list in view
    EXPECT_FLOAT_EQ(Y(list), 800.0f);
    list.SetVerticalNormalizedPosition(0.25f);
    // The position is (1 - 0.25) * 800 = 600.
    EXPECT_FLOAT_EQ(Y(list), 600.0f);
    Frame();
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 0.25f, 1e-4f);
}

TEST_F(Scrolling, APagerHandsVerticalDragsToTheListAroundIt) {
    ScrollRect& outer = List(nullptr, {600, 800}, {600, 2000}, false);
    auto* outerContent = outer.content.get();
    Pager& pager = List<Pager>(outerContent, {600, 400}, {1800, 400}, true);
    pager.transform().gameObject().name = "Pager";
    auto& pagerRect = static_cast<RectTransform&>(pager.transform());
    // List centres a view in its parent; this moves the pager to the top of the outer content.
    pagerRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    pagerRect.SetPivot({0.5f, 1});
    pagerRect.SetAnchoredPosition({0, 0});
    Frame();
    // With the pivot at the top and a height of 400, 200 below it is the middle of the pager.
    const Vector2 onPager = pagerRect.LocalPointToScreenPoint(Vector2(0, -200));

    Drag(onPager, {0, 20}, 6); // vertical: the list scrolls, the pages stay
    // Six moves of 20 make 120, and the first is spent on starting the drag.
    EXPECT_FLOAT_EQ(outer.content->anchoredPosition().y, 100.0f);
    EXPECT_EQ(pager.content->anchoredPosition().x, 0.0f);
    PointerUp(onPager + Vector2(0, 120));
    // Without this the list would glide on after the release and change listY during the next
    // drag.
    outer.StopMovement();
    const float listY = outer.content->anchoredPosition().y;

    // The pager has moved along with the list, so the press point is worked out again.
    const Vector2 onPagerNow = pagerRect.LocalPointToScreenPoint(Vector2(0, -200));
    Drag(onPagerNow, {-20, 0}, 6); // horizontal: the pages move, the list stays
    EXPECT_FLOAT_EQ(pager.content->anchoredPosition().x, -100.0f);
    EXPECT_EQ(outer.content->anchoredPosition().y, listY);
    PointerUp(onPagerNow + Vector2(-120, 0));
}

} // namespace
