#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ButtonRVShop.h"
#include "game/shop/CanvasView.h"
#include "game/shop/IFxComponent.h"
#include "game/shop/ScrollRectSwipe.h"
#include "game/shop/ShopPurchaseData.h"
#include "game/shop/SubTagView.h"
#include "game/shop/TagView.h"
#include "game/shop/Timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace OrvanePackages::Tool::Collectible {
class CollectibleFxService;
class CollectibleViewModel;
class Pack;
struct LabelConfig;
} // namespace OrvanePackages::Tool::Collectible

namespace OrvanePackages::Tech::Trade {
class TradeCenter;
}

namespace OrvanePackages::Meta::Shop {

class Shop;

// The shop screen: the pages of the open tab in a swiper, the chosen item's preview, the buy
// button with its price (a roulette over the locked items before each purchase) and the
// reward-video button. Shown while the shop has an open category.
class ShopView : public OrvanePackages::Tech::Structure::CanvasView,
                 public OrvanePackages::Tool::Collectible::IFxComponent {
public:
    using Category = OrvanePackages::Tool::Collectible::Category;
    using Item = OrvanePackages::Tool::Collectible::Collectible;

    engine::Ref<OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe> scrollRect;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ParticleSystem> confetti;
    engine::Ref<TagView> tagView;
    engine::Ref<engine::GameObject> buttonRV;
    engine::Ref<engine::ui::Button> buttonPayment;
    engine::Ref<engine::ui::Text> paymentMessage;
    engine::Ref<engine::GameObject> preview3D;
    engine::Ref<engine::ui::Image> preview2D;
    std::shared_ptr<ShopPurchaseData> shopPurchaseData;
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> categoryBackgroundImage;
    engine::Ref<engine::ui::Image> bannerBackgroundImage;
    std::vector<engine::Ref<engine::ui::Image>> categoryButtonImages;
    std::vector<engine::Ref<engine::ui::Image>> lineImages;
    engine::Ref<engine::ui::Image> topBarImage;

    SubTagView* CurrentSubTagView() const { return subTagView.get(); }
    engine::GameObject* PreviewInstance() const { return previewInstance.get(); }
    engine::Vector3 PopStartScale() const { return popStartScale; }
    engine::Vector3 PopEndScale() const { return popEndScale; }
    const OrvanePackages::Tech::Times::Timer* PopTimer() const { return popTimer.get(); }
    const OrvanePackages::Tech::Times::Timer* EffectTimer() const { return effectTimer.get(); }
    engine::ui::Text* ButtonPaymentText() const { return buttonPaymentText.get(); }
    bool RouletteRunning() const { return effectTimer && effectTimer->IsRunning(); }

    void Refresh(Category* previousTag, Category* newTag);
    void OnPageChanged(int32_t _pageIndex);
    void UpdateTitle();
    void UpdatePaymentValues();
    void UpdateButtonInteractivity();
    void OnCollectibleSelect(Item* collectible);
    void PlayCollect();
    void OnRVCompleted(bool completed);
    void Collect();
    double TradeFunction(double sourcePrice) const;
    void EnableInteractivity(bool _enable);
    void Reset();

    void SetVisibility(bool show) override;
    void SetAlpha(float value) override;

    engine::Transform* Root() const override;
    int32_t TagObserved() const override { return -1; }
    int32_t CollectibleObserved() const override { return -1; }
    bool IsCandidateForCollectible(
        const OrvanePackages::Tool::Collectible::ICollectible&) const override {
        return true;
    }

protected:
    void OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer& retailer,
                          OrvanePackages::Tech::Structure::IViewModel& viewModel) override;
    void OnViewModelsReady() override;
    void DisposeManaged() override;

private:
    void OnEffectTicked(OrvanePackages::Tech::Times::Timer& timer);
    void OnEffectStopped();
    void OnPopTicked(OrvanePackages::Tech::Times::Timer& timer);
    void OnPopStopped();
    void OnAllCollectFxComplete();
    // Instantiates the item's template in a holder under preview3D, fitted to its rectangle;
    // null (logged once per template) when the template does not exist.
    engine::GameObject* Make3DPreview(const Item& item);
    void FitPreview(engine::GameObject& holder, engine::GameObject& model) const;
    void ShowPreviewLayer(bool visible);

    engine::Ref<SubTagView> subTagView;
    engine::Ref<ButtonRVShop> buttonRVShop;
    Shop* shop = nullptr;
    OrvanePackages::Tech::Trade::TradeCenter* tradeCenter = nullptr;
    engine::Ref<engine::GameObject> previewInstance;
    engine::Vector3 popStartScale;
    engine::Vector3 popEndScale;
    engine::Ref<engine::ui::Text> buttonPaymentText;
    std::vector<const OrvanePackages::Tool::Collectible::LabelConfig*> labelConfigList;
    std::unique_ptr<OrvanePackages::Tech::Times::Timer> effectTimer;
    std::unique_ptr<OrvanePackages::Tech::Times::Timer> popTimer;
    OrvanePackages::Tool::Collectible::CollectibleFxService* collectibleFxService = nullptr;
    OrvanePackages::Tool::Collectible::CollectibleViewModel* collectibleViewModel = nullptr;
    OrvanePackages::Tool::Collectible::Pack* rewardPack = nullptr;
    float popLength = 0.0f;
    bool sourceAttached = false;
    // Set while the tab the shop opens on shows its selection: that is not the player's choice
    // (a tab the player opens is: its selected item is the one in the preview).
    bool showingTab = false;
    // The cameras that draw the 3D preview and the confetti over the screen.
    std::vector<engine::Ref<engine::Camera>> previewCameras;
};

} // namespace OrvanePackages::Meta::Shop
