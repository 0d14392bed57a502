#pragma once

#include "engine/core/Component.h"

namespace Qz {

// The cross-promotion icon of the main menu: visible is its object being active.
class PushItem : public engine::Component {
public:
    void SetVisible(bool isVisible);
    bool IsVisible() const;

protected:
    bool ReceivesUpdates() const override { return false; }
};

} // namespace Qz
