#pragma once

#include "engine/core/Event.h"
#include "game/shop/FabricPatch.h"
#include "game/shop/FabricRetailer.h"
#include "game/shop/IView.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace OrvanePackages::Tech::Structure {

// The one container of the framework: the retailer's view models and services (from the
// attached patches) and the bound views.
class Fabric {
public:
    using ViewAdded = engine::Event<IView&>;

    FabricRetailer retailer;
    std::vector<std::shared_ptr<FabricPatch>> patches;
    std::vector<IView*> views;
    ViewAdded viewAdded;

    // View models first, then services, each in list order; a second patch of a class that is
    // already attached is ignored.
    void AttachPatch(std::shared_ptr<FabricPatch> _patch);
    void DettachPatch(const FabricPatch& _patch);
    bool HasPatchAttached(const FabricPatch& _patch) const;

    void BindView(IView& _view);
    void UnbindView(IView& _view);
    bool HasView(const IView& _view) const;
    template <class T> T* GetView() const {
        for (IView* view : views)
            if (typeid(*view) == typeid(T)) return static_cast<T*>(view);
        return nullptr;
    }
    template <class T> std::vector<T*> GetViews() const {
        std::vector<T*> found;
        for (IView* view : views)
            if (T* t = dynamic_cast<T*>(view)) found.push_back(t);
        return found;
    }

    void Update();
    void OnApplicationFocus(bool _focusStatus);
    void Dispose();
};

} // namespace OrvanePackages::Tech::Structure
