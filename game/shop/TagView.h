#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shop/ScrollRectSwipe.h"
#include "game/shop/SubTagView.h"

#include <vector>

namespace OrvanePackages::Meta::Shop {

// The pages of the open tab, side by side as the content of the page swiper. Page widgets are
// made on demand and reused; the surplus is only deactivated.
class TagView : public engine::Component {
public:
    using Category = OrvanePackages::Tool::Collectible::Category;
    using Item = OrvanePackages::Tool::Collectible::Collectible;

    engine::Ref<SubTagView> subTagViewPrefab;
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<SubTagView>> subTags;
    std::vector<Category*> pages;
    Category* category = nullptr;
    engine::Event<Item*> onCollectibleSelected;

    void SetPages(Category* newCategory, const std::vector<Category*>& newPages);
    void Refresh(const std::vector<Category*>& newPages);
    void SelectTile(const Item* collectible);
    SubTagView* GetSub(const Category* subCategory) const;
    // Places the active pages side by side, each the size of the swiper's view.
    void LayoutPages();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe* Swiper();

    engine::Ref<OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe> m_Swiper;
    engine::Vector2 m_LaidOutSize;
};

} // namespace OrvanePackages::Meta::Shop
