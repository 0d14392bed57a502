/*
 * Holds the shared lists of services and view models. Adding initializes the object, lists it,
 * then announces it, so listeners can already look it up, and a null is ignored. Removal goes by
 * address, while lookup goes by exact class.
 */
#include "game/shop/FabricRetailer.h"

#include <algorithm>

namespace OrvanePackages::Tech::Structure {

void FabricRetailer::AddService(std::shared_ptr<IService> service) {
    if (!service) return;
    // A service whose models are ready completes inside Initialize, before it is listed.
    service->Initialize(*this);
    services.push_back(service);
    serviceAdded.Invoke(*this, *service);
}

// During its own Initialize the model is not yet listed, so a lookup cannot find it there.
void FabricRetailer::AddViewModel(std::shared_ptr<IViewModel> viewModel) {
    if (!viewModel) return;
    viewModel->Initialize();
    viewModels.push_back(viewModel);
    viewModelAdded.Invoke(*this, *viewModel);
}

IViewModel* FabricRetailer::GetViewModel(const IViewModel& viewModel) const {
    for (const auto& entry : viewModels)
        if (const IViewModel* model = entry.get(); typeid(*model) == typeid(viewModel))
            return entry.get();
    return nullptr;
}

void FabricRetailer::Remove(const IService& service) {
    std::erase_if(services, [&](const auto& s) { return s.get() == &service; });
}

void FabricRetailer::Remove(const IViewModel& viewModel) {
    std::erase_if(viewModels, [&](const auto& m) { return m.get() == &viewModel; });
}

// Drops the references without calling Dispose; Fabric disposes the objects when it detaches their
// patches.
void FabricRetailer::Clear() {
    services.clear();
    viewModels.clear();
}

} // namespace OrvanePackages::Tech::Structure
