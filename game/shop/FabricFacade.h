/*
 * Gives static access to one shared Fabric: each call goes through fabric() and is forwarded to
 * the same instance, so callers need not pass a Fabric around.
 */
#pragma once

#include "game/shop/Fabric.h"

#include <memory>
#include <vector>

namespace OrvanePackages::Tech::Structure {

// The one Fabric, created on first use and kept until the program ends.
class FabricFacade {
public:
    static Fabric& fabric();

    static FabricRetailer& Retailer() { return fabric().retailer; }
    // Matches by dynamic_cast, so views of classes derived from T are found too, unlike
    // Fabric::GetView, which wants the exact class.
    template <class T> static std::vector<T*> GetViews() { return fabric().GetViews<T>(); }
    static void BindView(IView& _view) { fabric().BindView(_view); }
    static void UnbindView(IView& _view) { fabric().UnbindView(_view); }
    static void AttachPatch(std::shared_ptr<FabricPatch> _patch) {
        fabric().AttachPatch(std::move(_patch));
    }
    static void DettachPatch(const FabricPatch& _patch) { fabric().DettachPatch(_patch); }
    static void Update() { fabric().Update(); }
    static void OnApplicationFocus(bool _focusStatus) { fabric().OnApplicationFocus(_focusStatus); }
    // Empties the Fabric but does not destroy it, so patches can be attached again afterwards.
    static void Dispose() { fabric().Dispose(); }
};

} // namespace OrvanePackages::Tech::Structure
