#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

#include <vector>

// The settings panel that drops from the top.
class ViewSubSettings : public ViewComponent {
protected:
    void Awake() override;

private:
    std::vector<engine::Ref<ViewComponent>> m_SubComponents;
};
