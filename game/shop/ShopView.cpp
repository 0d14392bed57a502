/*
 * Drives the shop screen from two view models and two services, turning category changes, swipes,
 * tile selections and button presses into updates of the preview, title, price and button state.
 * Opening a category goes through Refresh, which picks the page and the tile; a page change then
 * reaches OnPageChanged, which moves the model first and redraws from it. A press on the payment
 * button runs PlayCollect, usually a timed roulette, and ends in Collect, where the payment
 * happens. The methods share the shop's current page, subTagView and previewInstance, so input is
 * blocked while the roulette relies on them. Handlers are attached during set-up and detached in
 * DisposeManaged.
 */
#include "game/shop/ShopView.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/environment/VibrationsScript.h"
#include "game/shop/ButtonRV.h"
#include "game/shop/Category.h"
#include "game/shop/CollectibleFxService.h"
#include "game/shop/CollectibleTile.h"
#include "game/shop/CollectibleViewModel.h"
#include "game/shop/Database.h"
#include "game/shop/ExtensionMethodsDouble.h"
#include "game/shop/Pack.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopStats.h"
#include "game/shop/SkinController.h"
#include "game/shop/TradeCenter.h"

#include <algorithm>
#include <limits>
#include <set>

namespace OrvanePackages::Meta::Shop {

using engine::Vector3;
using OrvanePackages::Tech::Structure::FabricRetailer;
using OrvanePackages::Tech::Structure::IViewModel;
using OrvanePackages::Tech::Times::Timer;
using OrvanePackages::Tech::Trade::TradeCenter;
using OrvanePackages::Tool::Collectible::CollectibleFxService;
using OrvanePackages::Tool::Collectible::CollectibleViewModel;
using OrvanePackages::Tool::Collectible::ExtensionMethodsDouble;
using OrvanePackages::Tool::Collectible::Pack;
using OrvanePackages::Tool::Data::Database;

namespace {
// The length popTimer is built with; OnCollectibleSelect passes its own popLength to Start for
// each pop.
constexpr float kFirstPopLength = 0.2f;

// A page with nothing left to unlock. (A category's own amount is bounded only by its
// authored maximum, which the content leaves open, so the items decide.)
bool PageMaxedOut(const Category& page) {
    return !page.HasNext();
}
} // namespace

void ShopView::OnInitialization(FabricRetailer& retailer) {
    if (scrollRect)
        scrollRect->OnPageChanged.Add(this, [this](int32_t page) { OnPageChanged(page); });
    // Either view model may still be null after this; OnViewModelAdded fills the empty pointer
    // when one arrives later.
    shop = WaitViewModel<Shop>(retailer);
    collectibleViewModel = WaitViewModel<CollectibleViewModel>(retailer);
    collectibleFxService = retailer.GetService<CollectibleFxService>();
    tradeCenter = retailer.GetService<TradeCenter>();
    // Data already assigned to the field wins; the load is only a fallback.
    if (!shopPurchaseData) shopPurchaseData = ShopPurchaseData::Load();
}

// Fills whichever pointer is still empty and ignores further view models once both are set. The
// pointer is stored before ArrivedViewModel is called, so whatever that call sets off finds it in
// place.
void ShopView::OnViewModelAdded(FabricRetailer&, IViewModel& viewModel) {
    if (!shop) {
        if (auto* s = dynamic_cast<Shop*>(&viewModel)) {
            shop = s;
            ArrivedViewModel(viewModel);
            return;
        }
    }
    if (!collectibleViewModel) {
        if (auto* c = dynamic_cast<CollectibleViewModel*>(&viewModel)) {
            collectibleViewModel = c;
            ArrivedViewModel(viewModel);
        }
    }
}

// Finishes the set-up that needs the view models. The payment and video controls start hidden, and
// UpdatePaymentValues later decides which of them to show, once a page is known.
void ShopView::OnViewModelsReady() {
    if (paymentMessage) paymentMessage->gameObject().SetActive(false);
    if (buttonPayment) buttonPayment->gameObject().SetActive(false);
    if (buttonRV) buttonRV->SetActive(false);
    if (buttonRV) buttonRVShop = buttonRV->GetComponentInChildren<ButtonRVShop>(true);
    if (buttonPayment)
        buttonPaymentText =
            buttonPayment->gameObject().GetComponentInChildren<engine::ui::Text>(true);
    if (buttonPayment) buttonPayment->onClick.AddListener(this, [this] { PlayCollect(); });
    if (buttonRVShop && buttonRVShop->buttonRV)
        buttonRVShop->buttonRV->onRVCompleted.Add(this, [this](bool done) { OnRVCompleted(done); });
    if (shop)
        shop->categoryChanged.Add(
            this, [this](Category* previous, Category* current) { Refresh(previous, current); });
    if (tagView)
        tagView->onCollectibleSelected.Add(this, [this](Item* item) { OnCollectibleSelect(item); });
    // Holds borrowed pointers, usable only while the Database keeps these records. Clearing first
    // prevents duplicates if this runs again.
    labelConfigList.clear();
    for (const auto& label : Database::Records().labels)
        labelConfigList.push_back(label.get());
    // Stays null when either view model is absent or when the configured id does not lead to a
    // Pack; the button is then updated with null.
    rewardPack = nullptr;
    if (shop && collectibleViewModel)
        rewardPack =
            dynamic_cast<Pack*>(collectibleViewModel->FindWithConfigId(shop->RewardPackId()));
    if (buttonRVShop) buttonRVShop->UpdateVisualValues(rewardPack);
    popTimer = std::make_unique<Timer>(kFirstPopLength, 0.0f, 0.0f, false, nullptr);
    previewCameras.clear();
    for (engine::Camera* camera : GetComponentsInChildren<engine::Camera>(true))
        previewCameras.emplace_back(camera);
    // Sets the cameras' first state by hand, because SetAlpha only adjusts them on later changes.
    ShowPreviewLayer(Alpha() > 0.0f &&
                     m_Visibility == OrvanePackages::Tech::Structure::Visibility::Visible);
    // The shop may have opened before the screen was ready.
    if (shop && shop->category) Refresh(nullptr, shop->category);
}

// Detaches the handlers while the pointers are still set, then drops the timers and nulls the
// pointers. The null checks at the head of the other methods make a late call return early instead
// of using a released object.
void ShopView::DisposeManaged() {
    if (scrollRect) scrollRect->OnPageChanged.Remove(this);
    if (shop) shop->categoryChanged.Remove(this);
    if (tagView) tagView->onCollectibleSelected.Remove(this);
    if (buttonPayment) buttonPayment->onClick.RemoveListener(this);
    if (buttonRVShop && buttonRVShop->buttonRV) buttonRVShop->buttonRV->onRVCompleted.Remove(this);
    if (collectibleFxService) {
        collectibleFxService->allCollectFXCompleted.Remove(this);
        if (sourceAttached) collectibleFxService->DettachSource(this);
    }
    sourceAttached = false;
    if (effectTimer) effectTimer->Dispose();
    if (popTimer) popTimer->Dispose();
    effectTimer.reset();
    popTimer.reset();
    shop = nullptr;
    collectibleViewModel = nullptr;
    collectibleFxService = nullptr;
    tradeCenter = nullptr;
    rewardPack = nullptr;
}

engine::Transform* ShopView::Root() const {
    return buttonRV ? &buttonRV->transform() : &transform();
}

// Registers this view as an effect source only while it is shown. sourceAttached makes repeated
// calls with the same value harmless: showing twice attaches once.
void ShopView::SetVisibility(bool show) {
    if (collectibleFxService) {
        if (show && !sourceAttached) collectibleFxService->AttachSource(this);
        if (!show && sourceAttached) collectibleFxService->DettachSource(this);
        sourceAttached = show;
    }
    CanvasView::SetVisibility(show);
}

// The cameras stay on for any opacity above zero, so at 0.01 the preview is still drawn and at
// exactly 0 it goes.
void ShopView::SetAlpha(float value) {
    CanvasView::SetAlpha(value);
    ShowPreviewLayer(value > 0.0f);
}

void ShopView::ShowPreviewLayer(bool visible) {
    // The 3D preview and the confetti draw over the canvas, past the group's opacity: they
    // go with the screen's last trace of it.
    for (const auto& ref : previewCameras)
        if (engine::Camera* camera = ref.get(); camera && camera->enabled() != visible)
            camera->SetEnabled(visible);
}

// Handles opening (previousTag null), switching (both set) and closing (newTag null). Visibility
// changes only when one side is null, so a switch between two tabs leaves it alone. Closing stops
// right after hiding, with the old pages left in place.
void ShopView::Refresh(Category* previousTag, Category* newTag) {
    if (!previousTag || !newTag) SetVisibility(newTag != nullptr);
    if (!newTag || !shop || !tagView) return;
    tagView->SetPages(newTag, shop->Pages);
    // The tab opens on the item the chisel wears when it is one of this tab's, on its page.
    const Item* shown = nullptr;
    if (const Item* worn =
            SkinController::Instance ? SkinController::Instance->WornItem() : nullptr)
        if (Category* owner = shop->PageOf(*worn)) {
            shown = worn;
            // PageOf gave a page, not an index, so its position is looked up. The model moves
            // here, before Page() is read below and before the swiper is told to follow
            // SubTagIndex.
            shop->ChangePage(static_cast<int32_t>(
                std::find(shop->Pages.begin(), shop->Pages.end(), owner) - shop->Pages.begin()));
        }
    Category* page = shop->Page();
    // Reached when nothing is worn or the worn item belongs to another tab. The result may still
    // be null, and SelectTile then gets null.
    if (!shown && page) shown = page->CurrentlyUsedCollectible();
    // Raised only around SelectTile and only on opening, so OnCollectibleSelect shows the item
    // without recording it as chosen. This relies on the selection handler running inside the
    // SelectTile call.
    showingTab = previousTag == nullptr;
    tagView->SelectTile(shown);
    showingTab = false;
    // With a swiper, the page update arrives through its OnPageChanged event; without one, the
    // handler is called directly so that title and price are still filled in.
    if (scrollRect)
        scrollRect->ChangePage(shop->SubTagIndex, true);
    else
        OnPageChanged(shop->SubTagIndex);
}

// ChangePage must come first, since the sub view, title, price and button state below are all read
// from shop->Page(). With no pages, nothing is updated.
void ShopView::OnPageChanged(int32_t _pageIndex) {
    if (!shop || shop->Pages.empty()) return;
    shop->ChangePage(_pageIndex);
    subTagView = tagView ? tagView->GetSub(shop->Page()) : nullptr;
    UpdateTitle();
    UpdatePaymentValues();
    UpdateButtonInteractivity();
    VibrationsScript::Vibrate(HapticTypes::LightImpact);
}

// Prefers the name of the label whose id equals the page's secondary tag. A missing label or one
// with an empty name leaves the page's own name, and an empty label list leaves the title
// untouched.
void ShopView::UpdateTitle() {
    if (labelConfigList.empty() || !title || !shop) return;
    const Category* page = shop->Page();
    if (!page) return;
    std::string text = page->Name();
    for (const auto* label : labelConfigList) {
        if (label->id != page->SecondaryTag()) continue;
        if (!label->name.empty()) text = label->name;
        break;
    }
    if (title->text() != text) title->SetText(text);
}

// Passed to the trade center for display, affordability check and payment alike, so all three use
// the same price adjustment. Without a page the price comes back unchanged.
double ShopView::TradeFunction(double sourcePrice) const {
    const Category* page = shop ? shop->Page() : nullptr;
    return page ? Shop::TradeFunction(*page, sourcePrice) : sourcePrice;
}

// Shows either the price with both buttons or the page's message, never both sets. Without a trade
// center the price is NaN and is still formatted as text.
void ShopView::UpdatePaymentValues() {
    const Category* page = shop ? shop->Page() : nullptr;
    if (!page) return;
    const bool purchasable = page->IsPurchasable();
    if (paymentMessage) paymentMessage->gameObject().SetActive(!purchasable);
    if (buttonPayment) buttonPayment->gameObject().SetActive(purchasable);
    if (buttonRV) buttonRV->SetActive(purchasable);
    if (purchasable) {
        const double price =
            tradeCenter ? tradeCenter->ConversionFor(page->CurrencyId(), page->Id(), 1.0,
                                                     [this](double p) { return TradeFunction(p); })
                        : std::numeric_limits<double>::quiet_NaN();
        if (buttonPaymentText)
            buttonPaymentText->SetText(ExtensionMethodsDouble::ToShortString(price));
    } else if (paymentMessage) {
        paymentMessage->SetText(page->PurchasableText());
    }
}

// For a page that cannot be purchased the payment button keeps its last state, as
// UpdatePaymentValues hides it anyway.
void ShopView::UpdateButtonInteractivity() {
    if (buttonRVShop) buttonRVShop->UpdateInteractivity();
    const Category* page = shop ? shop->Page() : nullptr;
    if (!page || !page->IsPurchasable() || !buttonPayment) return;
    const bool affordable =
        tradeCenter && tradeCenter->CanAfford(page->CurrencyId(), page->Id(), 1.0,
                                              [this](double p) { return TradeFunction(p); });
    // Looks at all pages of the tab, not just the open one. If the open page has 0 tiles left but
    // another still has an item, the button stays on, and PlayCollect uses the press to move to
    // that page.
    const bool somethingLeft =
        (subTagView && subTagView->AvailableTilesCount() > 0) ||
        std::any_of(shop->Pages.begin(), shop->Pages.end(),
                    [](const Category* c) { return c && !PageMaxedOut(*c); });
    buttonPayment->SetInteractable(affordable && somethingLeft);
}

// Replaces the preview and records the selection. A null item still reaches the page's
// SelectCollectible, then hides both previews.
void ShopView::OnCollectibleSelect(Item* collectible) {
    if (!shop) return;
    // Kept by the page that holds the item (the open page may be another one while a tab opens).
    Category* page = collectible ? shop->PageOf(*collectible) : nullptr;
    if (!page) page = shop->Page();
    if (page) page->SelectCollectible(collectible);
    if (collectible && !showingTab) shop->ChooseCollectible(*collectible);
    ShopStats::Note();
    // The first preview grows from nothing; one that replaces another starts at 0.8, so the swap
    // reads as a small pop. With a fadingDuration of 0.5 that pop lasts 0.3.
    popStartScale = Vector3::zero();
    popLength = 0.0f;
    if (previewInstance) {
        engine::Destroy(*previewInstance);
        previewInstance = nullptr;
        popStartScale = Vector3(0.8f, 0.8f, 0.8f);
        popLength = fadingDuration * 0.6f;
    }
    if (!collectible) {
        if (preview3D) preview3D->SetActive(false);
        if (preview2D) preview2D->gameObject().SetActive(false);
        return;
    }
    // Null when there is no 3D area, no prefab name or no template, and the 2D icon then takes
    // over.
    engine::GameObject* instance =
        preview3D && !collectible->Prefab().empty() ? Make3DPreview(*collectible) : nullptr;
    const bool threeD = instance != nullptr;
    if (preview3D) preview3D->SetActive(threeD);
    if (preview2D) preview2D->gameObject().SetActive(!threeD);
    if (threeD) {
        previewInstance = instance;
        // Scaled only now, after Make3DPreview has fitted the model: the start scale can be zero,
        // and FitPreview could not convert points into a holder of zero size.
        instance->transform().SetLocalScale(popStartScale);
        if (gameObject().activeInHierarchy()) {
            popStartScale = instance->transform().localScale();
            popEndScale = Vector3::one();
            // A pop already under way is not restarted and gets no second pair of handlers. Its
            // ticks read previewInstance and the scales afresh, so they carry on with the new
            // preview.
            if (popStartScale != popEndScale && popTimer && !popTimer->IsRunning()) {
                popTimer->Ticked.Add(this, [this](Timer& t) { OnPopTicked(t); });
                popTimer->Stopped.Add(this, [this](Timer&) { OnPopStopped(); });
                popTimer->Start(popLength);
            }
        }
    } else if (preview2D) {
        preview2D->sprite = CollectibleTile::IconSprite(collectible->Icon());
        preview2D->color = CollectibleTile::ItemColor(collectible->Color());
    }
}

// Expects preview3D to be set and the prefab name not to be empty, which the caller checks. The
// returned holder is a child of preview3D and is destroyed at the next selection.
engine::GameObject* ShopView::Make3DPreview(const Item& item) {
    const std::string path = "templates/" + item.Prefab();
    // A template that is not there yet is told once, not at every selection.
    static std::set<std::string> missing;
    if (missing.count(path)) return nullptr;
    engine::GameObject* prefab = nullptr;
    if (engine::Resources::Resolve(path, {".json"})) prefab = engine::Resources::LoadTemplate(path);
    if (!prefab) {
        missing.insert(path);
        engine::Log::Warning("shop: no template " + path + " for the preview of " + item.Name() +
                             "; its icon shows instead");
        return nullptr;
    }
    // The model sits in a holder that pops and turns; the model itself is fitted into the
    // preview's rectangle, whatever its size and origin.
    engine::GameObject& holder = engine::GameObject::Create(item.Name(), &preview3D->transform());
    engine::GameObject& model = engine::Instantiate(*prefab, &holder.transform(), false);
    // The preview layer's cameras are the only ones that see it.
    const int32_t layer = preview3D->layer;
    holder.layer = layer;
    // The layer is set object by object, so the walk visits every descendant; one left out would
    // keep its template's layer.
    std::vector<engine::Transform*> stack{&model.transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().layer = layer;
        for (engine::Transform* child : t->children())
            stack.push_back(child);
    }
    FitPreview(holder, model);
    return &holder;
}

// Measures the model in the holder's space, then scales and shifts it to suit the preview
// rectangle. Without a rectangle, renderers or a positive size, the model keeps its own scale,
// which also avoids dividing by zero.
void ShopView::FitPreview(engine::GameObject& holder, engine::GameObject& model) const {
    auto* area = dynamic_cast<engine::ui::RectTransform*>(&preview3D->transform());
    if (!area) return;
    bool any = false;
    engine::Bounds local;
    for (engine::Renderer* renderer : model.GetComponentsInChildren<engine::Renderer>(true)) {
        const engine::Bounds world = renderer->bounds();
        // Each bit of corner picks min or max on one axis: 5 is binary 101, so max x, min y, max
        // z. All eight are converted because the holder may be rotated against the world axes.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p(corner & 1 ? world.max().x : world.min().x,
                            corner & 2 ? world.max().y : world.min().y,
                            corner & 4 ? world.max().z : world.min().z);
            const Vector3 inHolder = holder.transform().InverseTransformPoint(p);
            // Starts the box at the first corner, so that a default box does not stretch the
            // result.
            if (!any) local = engine::Bounds(inHolder, Vector3::zero());
            local.Encapsulate(inHolder);
            any = true;
        }
    }
    const Vector3 size = local.size();
    const float largest = std::max({size.x, size.y, size.z});
    const engine::Rect room = area->rect();
    if (!any || largest <= 0.0f || room.width <= 0.0f || room.height <= 0.0f) return;
    // Its largest side fits whichever way it turns.
    const float factor = 0.9f * std::min(room.width, room.height) / largest;
    model.transform().SetLocalScale(model.transform().localScale() * factor);
    // The measured centre grows with the scale. For a model at the holder's origin, a centre at x
    // 0.5 moves to 22.5 with a factor of 45, and subtracting that puts it on the holder's pivot,
    // around which it pops.
    model.transform().SetLocalPosition(model.transform().localPosition() - local.center * factor);
}

// Squaring the time gives a slow start: halfway through, a pop from 0.8 to 1 has covered a quarter
// of the distance and stands at 0.85.
void ShopView::OnPopTicked(Timer& timer) {
    const float t = timer.PastNormalized();
    if (previewInstance)
        previewInstance->transform().SetLocalScale(
            Vector3::LerpUnclamped(popStartScale, popEndScale, t * t));
}

// Sets the end scale outright, as the last tick may fall short of it. The timer is disposed but
// not reset, because this runs inside its own callback.
void ShopView::OnPopStopped() {
    if (popTimer) popTimer->Dispose();
    if (previewInstance) previewInstance->transform().SetLocalScale(popEndScale);
    popStartScale = Vector3::zero();
    popEndScale = Vector3::zero();
}

// Does one of three things by the number of locked tiles on the open page: none moves to another
// page, one buys at once, more start the roulette.
void ShopView::PlayCollect() {
    if (!subTagView || !shopPurchaseData || !shop) return;
    if (subTagView->AvailableTilesCount() == 0) {
        // Goes to the first page that still has something to unlock and buys nothing; the player
        // has to press again there. Only when all pages are exhausted is the button turned off.
        for (size_t i = 0; i < shop->Pages.size(); ++i) {
            if (PageMaxedOut(*shop->Pages[i])) continue;
            if (scrollRect) scrollRect->ChangePage(static_cast<int32_t>(i), false);
            return;
        }
        if (buttonPayment) buttonPayment->SetInteractable(false);
        return;
    }
    if (subTagView->AvailableTilesCount() == 1) {
        Collect();
        return;
    }
    // Assigning a new effectTimer would destroy the running one, and its purchase would be lost.
    if (RouletteRunning()) return;
    effectTimer =
        std::make_unique<Timer>(shopPurchaseData->duration, 0.0f,
                                shopPurchaseData->tickRateCurve.Evaluate(0.0f), false, nullptr);
    effectTimer->Ticked.Add(this, [this](Timer& t) { OnEffectTicked(t); });
    effectTimer->Stopped.Add(this, [this](Timer&) { OnEffectStopped(); });
    // Blocks input until OnEffectStopped. A swipe in between would change subTagView and the
    // current page, and Collect would then buy from a different page than the one being drawn.
    EnableInteractivity(false);
    effectTimer->Start();
}

void ShopView::OnEffectTicked(Timer& timer) {
    if (timer.IsOver() || !subTagView || !shop) return;
    // The interval follows the curve over the elapsed share of the duration, so each tick sets the
    // wait before the next.
    timer.tickRate = shopPurchaseData->tickRateCurve.Evaluate(timer.PastNormalized());
    Category* page = shop->Page();
    // No further tick fits before the end, so this one lands on the drawn item: with 0.3 left and
    // an interval of 0.4, the next would come too late. Earlier ticks pass null and name no tile.
    if (timer.Left() <= timer.tickRate && page)
        subTagView->SelectNewTile(page->next);
    else
        subTagView->SelectNewTile(nullptr);
}

void ShopView::OnEffectStopped() {
    // Disposed but not reset: this is called from the timer itself, which must outlive the call.
    // PlayCollect replaces it at the next roulette.
    if (effectTimer) effectTimer->Dispose();
    // The ticks thin out as the curve slows them and may miss the last moment: the roulette
    // always comes to rest on the drawn item.
    if (subTagView && shop && shop->Page() && shop->Page()->next)
        subTagView->SelectNewTile(shop->Page()->next);
    Collect();
    EnableInteractivity(true);
}

// Carries out the purchase on the current page, reached directly for a single tile or from the end
// of the roulette.
void ShopView::Collect() {
    if (!shop || !tradeCenter) return;
    Category* page = shop->Page();
    if (!page) return;
    auto price = [this](double p) { return TradeFunction(p); };
    // PlayCollect does not check the balance and the button's state was set earlier, so
    // affordability is tested again before anything is charged.
    if (!tradeCenter->CanAfford(page->CurrencyId(), page->Id(), 1.0, price)) return;
    {
        // The payment, the unlocked item, its choice and the shop's count reach the disk as
        // one file: a game killed right after a purchase keeps all of it or none.
        Database::Batch purchase;
        if (tradeCenter->Convert(page->CurrencyId(), page->Id(), 1.0, price))
            ++ShopStats::purchases;
        UpdatePaymentValues();
        UpdateButtonInteractivity();
        if (subTagView) subTagView->PurchaseCollectible(page->last);
        // Once more now that the tile has left the locked ones: the last of the tab turns the
        // button off.
        UpdateButtonInteractivity();
        shop->Collect();
    }
    ShopStats::Note();
    VibrationsScript::Vibrate(HapticTypes::Failure);
    if (confetti) {
        // Stopped first so that a burst still running from the previous purchase gives way to a
        // new one.
        confetti->Stop(true);
        confetti->Play(true);
    }
}

// The swiper has its own flag, so it is switched along with the group; both must be restored
// together after the roulette.
void ShopView::EnableInteractivity(bool _enable) {
    Group().SetInteractable(_enable);
    if (scrollRect) scrollRect->m_Interactable = _enable;
}

// Grants the reward pack for a video watched to the end; an unfinished one changes nothing.
void ShopView::OnRVCompleted(bool completed) {
    if (!completed || !shop || !collectibleViewModel) return;
    shop->IncreaseRvWatchedCount();
    if (collectibleFxService) {
        // Removing before adding keeps a single subscription when a second video ends before the
        // first reward's effects do. It is attached before Collect, so a completion raised during
        // that call is not missed.
        collectibleFxService->allCollectFXCompleted.Remove(this);
        collectibleFxService->allCollectFXCompleted.Add(this, [this] { OnAllCollectFxComplete(); });
    }
    collectibleViewModel->Collect(shop->RewardPackId(), 1.0);
    // With no effects in flight there is no completion to wait for, so the button is updated now;
    // otherwise OnAllCollectFxComplete does it.
    if (!collectibleFxService || collectibleFxService->FxCount == 0) UpdateButtonInteractivity();
}

void ShopView::OnAllCollectFxComplete() {
    // Unsubscribes itself, so effects that finish later for other reasons do not call back here.
    if (collectibleFxService) collectibleFxService->allCollectFXCompleted.Remove(this);
    UpdateButtonInteractivity();
}

void ShopView::Reset() {
    if (!shop) return;
    shop->Reset();
    // Passing the same category twice redraws the tab without toggling visibility, and the
    // selection counts as a choice because showingTab stays false. With no open category both are
    // null, which hides the screen.
    Refresh(shop->category, shop->category);
}

} // namespace OrvanePackages::Meta::Shop
