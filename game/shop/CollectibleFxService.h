#pragma once

#include "engine/core/Event.h"
#include "game/shop/CollectibleViewModel.h"
#include "game/shop/IFxComponent.h"
#include "game/shop/Service.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace OrvanePackages::Tool::Collectible {

class CollectFx;

// Shows amount changes: keeps the effect sources, the counters the icons fly to and the
// effects that fly them, and hands every change of a collectible's amount to the effects.
class CollectibleFxService : public OrvanePackages::Tech::Structure::Service<CollectibleViewModel> {
public:
    std::vector<IFxComponent*> collectibleFXs;
    std::vector<IFxComponent*> fxSources;
    std::vector<IFxComponent*> fxTargets;
    int32_t FxCount = 0;                       // effects now running
    engine::Event<int32_t> collectFXCompleted; // collectible id
    engine::Event<> allCollectFXCompleted;

    ~CollectibleFxService() override;

    void AttachSource(IFxComponent* source);
    void DettachSource(IFxComponent* source);
    void AttachTarget(IFxComponent* target);
    void DettachTarget(IFxComponent* target);
    void AttachCollectFx(IFxComponent* fx);
    void DettachCollectFx(IFxComponent* fx);
    // The first registered one that is a candidate for the collectible, or null.
    IFxComponent* GetSourceFor(const ICollectible& collectible) const;
    IFxComponent* GetTargetFor(const ICollectible& collectible) const;

    // Every change of an amount: the candidate effects play it; a counter that no effect
    // flies this change to shows it at once.
    void OnCollectibleDeltaChanged(ICollectible& collectible, double delta);
    void OnCollectFxComplete(int32_t id);

    // Calls `use` with the fabric's service: at once when it is attached, else when it arrives
    // (a view bound before the collectible package's patch). `owner` cancels the wait.
    static void WhenAttached(const void* owner, std::function<void(CollectibleFxService&)> use);
    static void StopWaiting(const void* owner);

protected:
    void OnInitializationComplete() override;
    void DisposeManaged() override;
    void DisposeUnmanaged() override {}

private:
    CollectibleViewModel* m_Listened = nullptr;
};

} // namespace OrvanePackages::Tool::Collectible
