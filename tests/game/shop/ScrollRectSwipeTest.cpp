// The page swiper: a release glides to a whole page chosen from the drag's speed, never more
// than one page from where the drag began; page requests are clamped and always told; a drag
// across its axis goes to the list around it; a locked swiper does not move.
#include "game/shop/ScrollRectSwipe.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe;
using uitest::RectTransform;
using uitest::Vector2;

// Lays out the pages in a row and judges the swiper by the content's x position: page n rests at
// -600 * n, so page 2 is at -1200.
class PageSwiper : public uitest::UiFixture {
protected:
    static constexpr float kPage = 600.0f;

    // A 600 x 400 view of `pages` pages side by side, inside a vertical list when asked.
    void Build(int pages, bool insideList = false) {
        RectTransform* parent = nullptr;
        if (insideList) {
            RectTransform& listView = Box("List", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 800});
            listView.gameObject().AddComponent<engine::ui::Image>();
            RectTransform& listContent =
                Box("ListContent", &listView, {0, 1}, {1, 1}, {0, 1600}, {0, 0}, {0.5f, 1});
            outer = &listView.gameObject().AddComponent<engine::ui::ScrollRect>();
            outer->content = &listContent;
            outer->horizontal = false;
            parent = &listContent;
        }
        RectTransform& view = Box("Pages", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPage, 400});
        // Inside the list the pages hang from the top edge of the 1600-high content instead of its
        // middle, which lies 800 further down.
        if (insideList) view.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        view.gameObject().AddComponent<engine::ui::Image>();
        view.gameObject().AddComponent<engine::ui::RectMask2D>();
        // The pivot is on the left edge, so an x of 0 shows page 0, and the content is exactly as
        // wide as all its pages together.
        content = &Box("Content", &view, {0, 0}, {0, 1}, {kPage * pages, 0}, {0, 0}, {0, 0.5f});
        for (int i = 0; i < pages; ++i) {
            RectTransform& page = Box("Page" + std::to_string(i), content, {0, 0}, {0, 1},
                                      {kPage, 0}, {kPage * i, 0}, {0, 0.5f});
            page.gameObject().AddComponent<engine::ui::Image>();
        }
        swiper = &view.gameObject().AddComponent<ScrollRectSwipe>();
        swiper->content = content;
        swiper->vertical = false;
        swiper->OnPageChanged.Add(this, [this](int32_t page) { told.push_back(page); });
        // The layout is brought up to date first, so that the press point below is measured on the
        // final rectangles.
        engine::ui::Canvas::ForceUpdateCanvases();
        centre = uitest::ScreenRect(view).center();
    }

    // Press, `steps` moves of `step` one frame apart, release; then the glide.
    void Drag(Vector2 step, int steps, int settleFrames = 120) {
        Vector2 at = centre;
        PointerDown(at);
        for (int i = 0; i < steps; ++i) {
            at += step;
            PointerMove(at);
        }
        PointerUp(at);
        for (int i = 0; i < settleFrames; ++i)
            Idle();
    }

    float ContentX() const { return content->anchoredPosition().x; }

    ScrollRectSwipe* swiper = nullptr;
    engine::ui::ScrollRect* outer = nullptr;
    RectTransform* content = nullptr;
    Vector2 centre;
    std::vector<int32_t> told;
};

// The content starts at -600. The fast flick travels 10 * -130 = -1300, more than two pages, and
// still ends on page 2. The slow drag covers 40 * -3 = -120, less than half of 600, and returns to
// page 1.
TEST_F(PageSwiper, AReleaseMovesAtMostOnePageFromWhereTheDragBegan) {
    struct Case {
        const char* what;
        Vector2 step;
        int steps;
        int expected;
    };
    // From page 1 of 5, so that a flick could reach page 3 or 4.
    for (const Case& c : {Case{"a fast flick across two pages", {-130, 0}, 10, 2},
                          Case{"a fast flick the other way", {130, 0}, 10, 0},
                          Case{"a slow drag under half a page", {-3, 0}, 40, 1},
                          Case{"a single move has no speed", {-200, 0}, 1, 1}}) {
        SCOPED_TRACE(c.what);
        Build(5);
        swiper->ChangePage(1, true);
        Drag(c.step, c.steps);
        EXPECT_EQ(swiper->CurrentPage, c.expected);
        EXPECT_NEAR(ContentX(), -kPage * c.expected, 0.05f);
        EXPECT_FALSE(swiper->IsGliding());
        // All cases share one fixture, so the old view goes before the next Build puts another in
        // the same place under the pointer.
        engine::DestroyImmediate(&swiper->gameObject());
    }
}

TEST_F(PageSwiper, APageRequestIsClampedAndAlwaysTold) {
    Build(3);
    // The pages are 0 to 2, so 7 becomes 2 and, further down, -3 becomes 0. With true the content
    // jumps there at once; with false it glides.
    swiper->ChangePage(7, true);
    EXPECT_EQ(swiper->CurrentPage, 2);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);
    swiper->ChangePage(2, false); // the page shown already
    swiper->ChangePage(-3, false);
    // The listeners get the clamped number, and they are told even when the page does not change,
    // hence the 2 twice.
    EXPECT_EQ(told, (std::vector<int32_t>{2, 2, 0}));
    Frames(3);
    EXPECT_GT(ContentX(), -2 * kPage) << "glides, not a jump";
    Frames(120);
    EXPECT_NEAR(ContentX(), 0.0f, 0.05f);
}

TEST_F(PageSwiper, ADragAcrossItsAxisScrollsTheListAroundIt) {
    Build(3, /*insideList=*/true);
    // The drag goes 10 * 30 = 300 upwards. The list has 1600 - 800 = 800 of room to scroll, so its
    // own bounds do not stop it.
    const float listBefore = outer->content->anchoredPosition().y;
    Drag({0, 30}, 10, 2);
    EXPECT_GT(outer->content->anchoredPosition().y, listBefore + 100.0f) << "the list moved";
    EXPECT_FLOAT_EQ(ContentX(), 0.0f) << "the pages did not";
    EXPECT_FALSE(swiper->routeToParent) << "only for that drag";
    EXPECT_EQ(swiper->CurrentPage, 0);
}

TEST_F(PageSwiper, ALockedSwiperTakesNoDrag) {
    Build(3);
    swiper->m_Interactable = false;
    // The same flick that turns a page in the first test, so the lock is what holds the content
    // still.
    Drag({-130, 0}, 10);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
    EXPECT_TRUE(told.empty());
}

TEST_F(PageSwiper, ASinglePageClampedDoesNotOvershoot) {
    Build(1);
    swiper->movementType = engine::ui::MovementType::Clamped;
    Vector2 at = centre;
    PointerDown(at);
    // The lowest x is tracked at every move, not just read at the end: an overshoot during the
    // drag would be hidden once the release pulled the content back.
    float furthest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // Ten moves of -60 pull a whole page width, while a single page as wide as its view leaves
        // no room to scroll.
        at += Vector2(-60, 0);
        PointerMove(at);
        furthest = std::min(furthest, ContentX());
    }
    PointerUp(at);
    Frames(60);
    EXPECT_FLOAT_EQ(furthest, 0.0f);
    EXPECT_EQ(swiper->CurrentPage, 0);
}

} // namespace
