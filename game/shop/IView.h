/*
 * Contract of a view: set up with a retailer, switched by a bool and read back as a Visibility
 * value.
 */
#pragma once

#include "game/shop/Visibility.h"

namespace OrvanePackages::Tech::Structure {

class FabricRetailer;

class IView {
public:
    virtual ~IView() = default;
    virtual Visibility GetVisibility() const = 0;
    virtual void Initialize(FabricRetailer& _retailer) = 0;
    virtual void SetVisibility(bool _isVisible) = 0;
    virtual void Dispose() = 0;
};

} // namespace OrvanePackages::Tech::Structure
