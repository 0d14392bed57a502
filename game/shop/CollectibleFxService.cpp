/*
 * Turns a change of a collectible's amount into flying effects, or into an immediate counter
 * update when nothing flies. The view model's collectibleAmountChanged event reaches
 * OnCollectibleDeltaChanged, which plays the registered candidate effects; their completions come
 * back through OnCollectFxComplete and are passed on to outside listeners. FxCount links the two
 * halves: it goes up before an effect plays and down when one completes. The lists hold plain
 * pointers that the service does not delete, so a component has to be detached before it is
 * destroyed.
 */
#include "game/shop/CollectibleFxService.h"

#include "game/shop/CollectFx.h"
#include "game/shop/CollectibleCounter.h"
#include "game/shop/FabricFacade.h"

#include <algorithm>

namespace OrvanePackages::Tool::Collectible {

namespace {

// Null and already listed components are ignored, so a repeated attach does not make an effect
// play twice for one change.
void AttachTo(std::vector<IFxComponent*>& list, IFxComponent* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

void DettachFrom(std::vector<IFxComponent*>& list, IFxComponent* item) {
    // The remaining entries keep their order, which matters because FirstCandidate takes the
    // earliest match; an unknown pointer changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

IFxComponent* FirstCandidate(const std::vector<IFxComponent*>& list, const ICollectible& c) {
    for (IFxComponent* item : list)
        if (item->IsCandidateForCollectible(c)) return item;
    return nullptr;
}

} // namespace

CollectibleFxService::~CollectibleFxService() {
    DisposeManaged();
}

void CollectibleFxService::AttachSource(IFxComponent* source) {
    AttachTo(fxSources, source);
}
void CollectibleFxService::DettachSource(IFxComponent* source) {
    DettachFrom(fxSources, source);
}
void CollectibleFxService::AttachTarget(IFxComponent* target) {
    AttachTo(fxTargets, target);
}
void CollectibleFxService::DettachTarget(IFxComponent* target) {
    DettachFrom(fxTargets, target);
}
void CollectibleFxService::AttachCollectFx(IFxComponent* fx) {
    AttachTo(collectibleFXs, fx);
}
void CollectibleFxService::DettachCollectFx(IFxComponent* fx) {
    if (auto* effect = dynamic_cast<CollectFx*>(fx)) effect->collectFXCompleted.Remove(this);
    DettachFrom(collectibleFXs, fx);
}

IFxComponent* CollectibleFxService::GetSourceFor(const ICollectible& collectible) const {
    return FirstCandidate(fxSources, collectible);
}

IFxComponent* CollectibleFxService::GetTargetFor(const ICollectible& collectible) const {
    return FirstCandidate(fxTargets, collectible);
}

void CollectibleFxService::OnInitializationComplete() {
    // m_Listened keeps the exact view model subscribed to, so a second call adds no second
    // listener and DisposeManaged unsubscribes from the right object.
    if (!viewModel || m_Listened) return;
    m_Listened = viewModel;
    viewModel->collectibleAmountChanged.Add(
        this, [this](ICollectible& c, double delta) { OnCollectibleDeltaChanged(c, delta); });
}

void CollectibleFxService::OnCollectibleDeltaChanged(ICollectible& collectible, double delta) {
    int32_t flying = 0;
    // By index: an effect that completes at once may lead a listener to (de)register others.
    for (size_t i = 0; i < collectibleFXs.size(); ++i) {
        auto* fx = dynamic_cast<CollectFx*>(collectibleFXs[i]);
        if (!fx || !fx->IsCandidateForCollectible(collectible)) continue;
        ++FxCount;
        // Once per effect: every completion is counted exactly once.
        if (!fx->collectFXCompleted.Has(this))
            fx->collectFXCompleted.Add(this, [this](int32_t id) { OnCollectFxComplete(id); });
        // Taken after the increment, so a completion inside Play shows as a lower count. With
        // nothing running, FxCount becomes 1 and before is 1; an effect that ends at once brings
        // it to 0, and 0 >= 1 fails, so it is not counted as flying.
        const int32_t before = FxCount;
        fx->Play(collectible, delta);
        // An effect that did not fly the change has completed already.
        if (FxCount >= before) ++flying;
    }
    // A change no effect carries (a payment, the shop closed) shows on the counter at once; an
    // effect that flies it adds it when its first icon lands.
    if (flying > 0) return;
    if (auto* counter = dynamic_cast<CollectibleCounter*>(GetTargetFor(collectible)))
        counter->RefreshAmount(delta);
}

void CollectibleFxService::OnCollectFxComplete(int32_t id) {
    --FxCount;
    collectFXCompleted.Invoke(id);
    // Of two running effects, the first completion leaves 1 and raises just the per-id event; the
    // second leaves 0 and raises both.
    if (FxCount <= 0) {
        FxCount = 0;
        allCollectFXCompleted.Invoke();
    }
}

void CollectibleFxService::WhenAttached(const void* owner,
                                        std::function<void(CollectibleFxService&)> use) {
    using OrvanePackages::Tech::Structure::FabricFacade;
    using OrvanePackages::Tech::Structure::FabricRetailer;
    using OrvanePackages::Tech::Structure::IService;
    FabricRetailer& retailer = FabricFacade::Retailer();
    if (auto* service = retailer.GetService<CollectibleFxService>()) {
        use(*service);
        return;
    }
    retailer.serviceAdded.Add(owner, [owner, use](FabricRetailer& r, IService& added) {
        auto* service = dynamic_cast<CollectibleFxService*>(&added);
        // serviceAdded also reports services of other types; those leave the wait in place.
        if (!service) return;
        r.serviceAdded.Remove(owner);
        use(*service);
    });
}

void CollectibleFxService::StopWaiting(const void* owner) {
    OrvanePackages::Tech::Structure::FabricFacade::Retailer().serviceAdded.Remove(owner);
}

void CollectibleFxService::DisposeManaged() {
    if (m_Listened) m_Listened->collectibleAmountChanged.Remove(this);
    m_Listened = nullptr;
    for (IFxComponent* fx : collectibleFXs)
        if (auto* effect = dynamic_cast<CollectFx*>(fx)) effect->collectFXCompleted.Remove(this);
    collectibleFXs.clear();
    fxSources.clear();
    fxTargets.clear();
}

} // namespace OrvanePackages::Tool::Collectible
