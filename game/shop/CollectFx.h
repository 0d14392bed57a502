#pragma once

#include "engine/core/Event.h"
#include "game/shop/CanvasView.h"
#include "game/shop/IFxComponent.h"

#include <cstdint>

namespace OrvanePackages::Tool::Collectible {

class CollectibleFxService;
class CollectibleViewModel;

// An effect that shows a change of a collectible's amount; it tells when each change it was
// given has been shown.
class CollectFx : public OrvanePackages::Tech::Structure::CanvasView, public IFxComponent {
public:
    int32_t tagObserved = -1;
    int32_t collectibleObserved = -1;
    CollectibleViewModel* viewModel = nullptr;
    CollectibleFxService* service = nullptr;
    int32_t currentCollectibleId = -1;
    // Once for every Play: at once when the change is not shown, else when its showing ends.
    engine::Event<int32_t> collectFXCompleted; // collectible id

    virtual void Play(ICollectible& collectible, double delta) = 0;

    engine::Transform* Root() const override;
    int32_t TagObserved() const override { return tagObserved; }
    int32_t CollectibleObserved() const override { return collectibleObserved; }
    bool IsCandidateForCollectible(const ICollectible& collectible) const override {
        return Observes(tagObserved, collectibleObserved, collectible);
    }

protected:
    void OnInitialization(OrvanePackages::Tech::Structure::FabricRetailer& retailer) override;
    void OnViewModelAdded(OrvanePackages::Tech::Structure::FabricRetailer& retailer,
                          OrvanePackages::Tech::Structure::IViewModel& viewModel) override;
    void OnViewModelsReady() override;
    void DisposeManaged() override;

    // Shows the effect, also when it is fading out after its last flight.
    void Show();
    // The service it registered with, if the fabric still holds it.
    CollectibleFxService* LiveService() const;
};

} // namespace OrvanePackages::Tool::Collectible
