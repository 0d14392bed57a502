/*
 * Ties a collect effect to its view model and to the CollectibleFxService. OnInitialization asks
 * the retailer for the view model, and OnViewModelAdded takes one that turns up later. When the
 * view models are ready the effect attaches itself to the service, and DisposeManaged takes it off
 * again.
 */
#include "game/shop/CollectFx.h"

#include "engine/core/GameObject.h"
#include "game/shop/CollectibleFxService.h"
#include "game/shop/CollectibleViewModel.h"
#include "game/shop/FabricFacade.h"

namespace OrvanePackages::Tool::Collectible {

using OrvanePackages::Tech::Structure::FabricFacade;
using OrvanePackages::Tech::Structure::FabricRetailer;
using OrvanePackages::Tech::Structure::IViewModel;
using OrvanePackages::Tech::Structure::Visibility;

engine::Transform* CollectFx::Root() const {
    return &const_cast<CollectFx*>(this)->transform();
}

void CollectFx::OnInitialization(FabricRetailer& retailer) {
    viewModel = WaitViewModel<CollectibleViewModel>(retailer);
}

void CollectFx::OnViewModelAdded(FabricRetailer&, IViewModel& model) {
    // A view model already held is kept; later ones are ignored.
    if (viewModel || !dynamic_cast<CollectibleViewModel*>(&model)) return;
    viewModel = static_cast<CollectibleViewModel*>(&model);
    ArrivedViewModel(model);
}

void CollectFx::OnViewModelsReady() {
    CollectibleFxService::WhenAttached(this, [this](CollectibleFxService& fx) {
        service = &fx;
        fx.AttachCollectFx(this);
    });
}

void CollectFx::DisposeManaged() {
    CollectibleFxService::StopWaiting(this);
    if (CollectibleFxService* live = LiveService()) live->DettachCollectFx(this);
    service = nullptr;
    viewModel = nullptr;
}

// The stored pointer is compared with the retailer's current service and is not followed here, so
// a service that has been dropped or replaced gives null rather than a stale pointer.
CollectibleFxService* CollectFx::LiveService() const {
    return service && FabricFacade::Retailer().GetService<CollectibleFxService>() == service
               ? service
               : nullptr;
}

void CollectFx::Show() {
    // A show request during a fade-out would be ignored (the object is still active) and the
    // fade would then put the new flight out of sight.
    if (GetVisibility() == Visibility::FadingOut)
        FadeTo(true, nullptr, fadingDuration);
    else
        SetVisibility(true);
}

} // namespace OrvanePackages::Tool::Collectible
