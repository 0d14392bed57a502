#include "game/shop/CollectibleFxService.h"

#include <algorithm>

namespace OrvanePackages::Tool::Collectible {

namespace {

void AttachTo(std::vector<IFxComponent*>& list, IFxComponent* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

void DettachFrom(std::vector<IFxComponent*>& list, IFxComponent* item) {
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
    DettachFrom(collectibleFXs, fx);
}

IFxComponent* CollectibleFxService::GetSourceFor(const ICollectible& collectible) const {
    return FirstCandidate(fxSources, collectible);
}

IFxComponent* CollectibleFxService::GetTargetFor(const ICollectible& collectible) const {
    return FirstCandidate(fxTargets, collectible);
}

void CollectibleFxService::OnInitializationComplete() {}

void CollectibleFxService::DisposeManaged() {
    collectibleFXs.clear();
    fxSources.clear();
    fxTargets.clear();
}

} // namespace OrvanePackages::Tool::Collectible
