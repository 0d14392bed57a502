#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ViewComponent.h"

namespace engine::ui {
class Image;
}

// A screen's backdrop, faded in and out by its screen.
class ViewBackground : public ViewComponent {
protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Image> m_Image;
};
