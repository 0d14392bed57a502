#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/shop/ScrollRectSwipe.h"
#include "game/shop/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace OrvanePackages::Tool::Collectible {
class Category;
}

namespace OrvanePackages::Meta::Shop {

class Shop;

// A dot per page of the open tab, the shown page's filled; hidden for a single page, whose
// swiper then cannot be pulled past its edges.
class ScrollRectDots : public OrvanePackages::Tech::Structure::View {
public:
    std::shared_ptr<engine::Sprite> outlineSprite;
    std::shared_ptr<engine::Sprite> circleSprite;
    engine::Ref<OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe> scrollRect;
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    std::vector<engine::Ref<engine::ui::Image>> icons;
    Shop* shop = nullptr;

    // Side and gap of a dot, in canvas units.
    static constexpr float c_DotSize = 34.0f;
    static constexpr float c_DotGap = 22.0f;

    void Refresh();
    void OnPageChanged(int32_t index);

protected:
    void OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer& retailer,
                          OrvanePackages::Tech::Structure::IViewModel& viewModel) override;
    void OnViewModelsReady() override;
    void DisposeManaged() override;

private:
    void Place(int32_t count);
};

} // namespace OrvanePackages::Meta::Shop
