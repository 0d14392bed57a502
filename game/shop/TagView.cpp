/*
 * Builds the row of pages that the swiper scrolls through and picks the tile to show as selected.
 * SetPages passes the categories to Refresh, which makes or reuses page widgets, fills them and
 * calls LayoutPages. LateUpdate watches the swiper's view and lays the pages out again when its
 * size changes. Without a swiper among the parents no page is placed, though the pages are still
 * filled.
 */
#include "game/shop/TagView.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/Category.h"
#include "game/shop/ScrollRectSwipe.h"

namespace OrvanePackages::Meta::Shop {

using engine::ui::RectTransform;
using OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe;

OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe* TagView::Swiper() {
    if (!m_Swiper) m_Swiper = GetComponentInParent<ScrollRectSwipe>(true);
    return m_Swiper.get();
}

void TagView::Awake() {
    if (!toggleGroup) toggleGroup = GetComponent<engine::ui::ToggleGroup>();
}

void TagView::SetPages(Category* newCategory, const std::vector<Category*>& newPages) {
    category = newCategory;
    pages = newPages;
    if (category) gameObject().name = category->Name();
    Refresh(pages);
}

void TagView::Refresh(const std::vector<Category*>& newPages) {
    while (subTags.size() < newPages.size() && subTagViewPrefab) {
        SubTagView& page = engine::Instantiate(*subTagViewPrefab, &transform(), false);
        page.onCollectibleSelected.Add(this,
                                       [this](Item* item) { onCollectibleSelected.Invoke(item); });
        subTags.emplace_back(&page);
    }
    for (size_t i = 0; i < subTags.size(); ++i) {
        SubTagView* page = subTags[i].get();
        if (!page) continue;
        const bool active = i < newPages.size();
        page->SetIsActive(active);
        if (!active) continue;
        page->category = newPages[i];
        page->Refresh();
    }
    LayoutPages();
}

void TagView::LayoutPages() {
    auto* content = dynamic_cast<RectTransform*>(&transform());
    ScrollRectSwipe* swiper = Swiper();
    RectTransform* view = swiper ? swiper->viewRect() : nullptr;
    if (!content || !view) return;
    const engine::Rect r = view->rect();
    // Noted here so that LateUpdate can tell when the view no longer matches the last layout.
    m_LaidOutSize = engine::Vector2(r.width, r.height);
    int index = 0;
    for (const auto& ref : subTags) {
        SubTagView* page = ref.get();
        if (!page || !page->IsActive()) continue;
        if (auto* rect = dynamic_cast<RectTransform*>(&page->transform())) {
            rect->SetAnchorMin({0.0f, 0.0f});
            rect->SetAnchorMax({0.0f, 1.0f});
            rect->SetPivot({0.0f, 0.5f});
            rect->SetSizeDelta({r.width, 0.0f});
            // The index counts active pages only, so inactive ones leave no gap: in a view 800
            // wide, three pages stand at 0, 800 and 1600, and the content becomes 2400 wide.
            rect->SetAnchoredPosition({r.width * static_cast<float>(index), 0.0f});
        }
        page->Resize();
        ++index;
    }
    content->SetAnchorMin({0.0f, 0.0f});
    content->SetAnchorMax({0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({r.width * static_cast<float>(index), 0.0f});
}

void TagView::LateUpdate() {
    // A new screen shape changes the view: the pages follow.
    ScrollRectSwipe* swiper = Swiper();
    RectTransform* view = swiper ? swiper->viewRect() : nullptr;
    if (!view) return;
    const engine::Rect r = view->rect();
    if (engine::Vector2(r.width, r.height) == m_LaidOutSize) return;
    LayoutPages();
    // A page's offset depends on the width: the page at index 2 moves from 1600 to 2000 when the
    // view grows from 800 to 1000, so the swiper has to be set to it anew.
    if (swiper) swiper->ChangePage(swiper->CurrentPage, true);
}

void TagView::SelectTile(const Item* collectible) {
    if (subTags.empty()) return;
    SubTagView* owner = nullptr;
    CollectibleTile* tile = nullptr;
    if (collectible) {
        for (const auto& ref : subTags) {
            SubTagView* page = ref.get();
            if (!page || !page->IsActive()) continue;
            if ((tile = page->GetTile(collectible))) {
                owner = page;
                break;
            }
        }
    }
    // No item was given or no active page has its tile: the first active page with a maxed-out
    // tile supplies one instead.
    if (!tile) {
        for (const auto& ref : subTags) {
            SubTagView* page = ref.get();
            if (!page || !page->IsActive()) continue;
            if ((tile = page->GetFirstCollectedTile())) {
                owner = page;
                break;
            }
        }
    }
    if (!tile) {
        if (toggleGroup) toggleGroup->SetAllTogglesOff();
        // Listeners must accept null, which stands for no selection.
        onCollectibleSelected.Invoke(nullptr);
        return;
    }
    // owner was set together with tile, so it is not null here. A toggle that is already on would
    // not change, so in that case the event is raised directly.
    if (tile->toggle && !tile->toggle->isOn())
        owner->SelectToggle(*tile, true);
    else
        onCollectibleSelected.Invoke(tile->Collectible());
}

SubTagView* TagView::GetSub(const Category* subCategory) const {
    // Inactive pages still hold the category they last showed, so only active ones may match.
    for (const auto& ref : subTags)
        if (SubTagView* page = ref.get();
            page && page->IsActive() && page->HasCategory(subCategory))
            return page;
    return nullptr;
}

} // namespace OrvanePackages::Meta::Shop
