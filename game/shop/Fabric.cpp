/*
 * Ties the lifetimes of patches, services, view models and views together. Attaching a patch hands
 * its contents to the retailer; detaching disposes them and takes them out again, services before
 * the view models. A patch is identified by its exact class, while a view is identified by its
 * address and is not owned here.
 */
#include "game/shop/Fabric.h"

#include <algorithm>

namespace OrvanePackages::Tech::Structure {

// View models go in first because AddService initializes each service at once, and that service
// may look its models up in the retailer.
void Fabric::AttachPatch(std::shared_ptr<FabricPatch> _patch) {
    if (!_patch || HasPatchAttached(*_patch)) return;
    for (const auto& viewModel : _patch->viewModels)
        retailer.AddViewModel(viewModel);
    for (const auto& service : _patch->services)
        retailer.AddService(service);
    patches.push_back(std::move(_patch));
}

// Matches by class, so `_patch` may be a different instance from the attached one.
void Fabric::DettachPatch(const FabricPatch& _patch) {
    auto it = std::find_if(patches.begin(), patches.end(),
                           [&](const auto& p) { return typeid(*p.get()) == typeid(_patch); });
    if (it == patches.end()) return;
    // This copy keeps the patch alive after the erase below, even when `_patch` refers to the
    // listed object itself.
    std::shared_ptr<FabricPatch> patch = *it;
    for (const auto& service : patch->services) {
        service->Dispose();
        retailer.Remove(*service);
    }
    for (const auto& viewModel : patch->viewModels) {
        viewModel->Dispose();
        retailer.Remove(*viewModel);
    }
    // Searched again because a Dispose above may have changed `patches` and left `it` invalid.
    patches.erase(std::find(patches.begin(), patches.end(), patch));
    patch->services.clear();
    patch->viewModels.clear();
}

bool Fabric::HasPatchAttached(const FabricPatch& _patch) const {
    return std::any_of(patches.begin(), patches.end(),
                       [&](const auto& p) { return typeid(*p.get()) == typeid(_patch); });
}

void Fabric::BindView(IView& _view) {
    if (HasView(_view)) return;
    // Listeners hear of the view before it is initialized and while HasView still answers false
    // for it.
    viewAdded.Invoke(_view);
    _view.Initialize(retailer);
    views.push_back(&_view);
}

void Fabric::UnbindView(IView& _view) {
    std::erase(views, &_view);
}

bool Fabric::HasView(const IView& _view) const {
    return std::find(views.begin(), views.end(), &_view) != views.end();
}

void Fabric::Update() {
    // By index: a service may attach or detach others while it runs.
    for (size_t i = 0; i < retailer.services.size(); ++i) {
        IService* service = retailer.services[i].get();
        if (service->IsRunning()) service->Update();
    }
}

void Fabric::OnApplicationFocus(bool _focusStatus) {
    for (size_t i = 0; i < retailer.services.size(); ++i)
        retailer.services[i]->SetIsRunning(_focusStatus);
}

void Fabric::Dispose() {
    // Views let go of their models before the models go.
    std::vector<IView*> bound;
    // Swapped out first, so a view that unbinds itself while being disposed does not change the
    // list being walked.
    bound.swap(views);
    for (IView* view : bound)
        view->Dispose();
    views.clear();
    while (!patches.empty())
        DettachPatch(*patches.back());
    retailer.Clear();
}

} // namespace OrvanePackages::Tech::Structure
