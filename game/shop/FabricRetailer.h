#pragma once

#include "engine/core/Event.h"
#include "game/shop/IService.h"
#include "game/shop/IViewModel.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace OrvanePackages::Tech::Structure {

class FabricRetailer;
using ViewModelAdded = engine::Event<FabricRetailer&, IViewModel&>;
using ServiceAdded = engine::Event<FabricRetailer&, IService&>;

// The directory of the fabric's view models and services, looked up by exact class.
class FabricRetailer {
public:
    FabricRetailer() = default;
    // Its services and models go first: they leave its events as they go.
    ~FabricRetailer() { Clear(); }
    FabricRetailer(const FabricRetailer&) = delete;
    FabricRetailer& operator=(const FabricRetailer&) = delete;

    std::vector<std::shared_ptr<IService>> services;
    std::vector<std::shared_ptr<IViewModel>> viewModels;
    ViewModelAdded viewModelAdded;
    ServiceAdded serviceAdded;

    void AddService(std::shared_ptr<IService> service);
    void AddViewModel(std::shared_ptr<IViewModel> viewModel);

    template <class T> T* GetService() const { return Exact<T>(services); }
    template <class T> T* GetViewModel() const { return Exact<T>(viewModels); }
    // The first view model of the same class as `viewModel`.
    IViewModel* GetViewModel(const IViewModel& viewModel) const;
    template <class T> bool HasService() const { return GetService<T>() != nullptr; }
    template <class T> bool HasViewModel() const { return GetViewModel<T>() != nullptr; }

    void Remove(const IService& service);
    void Remove(const IViewModel& viewModel);
    void Clear();

private:
    template <class T, class Base> static T* Exact(const std::vector<std::shared_ptr<Base>>& list) {
        for (const auto& entry : list)
            if (Base* e = entry.get(); e && typeid(*e) == typeid(T)) return static_cast<T*>(e);
        return nullptr;
    }
};

} // namespace OrvanePackages::Tech::Structure
