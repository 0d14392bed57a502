#pragma once

#include "engine/core/Component.h"

namespace OrvanePackages::Meta::Shop {

// Marks the object that holds the shop's preview.
class ShopPreview : public engine::Component {
protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace OrvanePackages::Meta::Shop
