#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shop/View.h"

namespace OrvanePackages::Tech::Structure {

// A view whose opacity is its object's canvas group (added when the object has none).
class CanvasView : public View {
public:
    float Alpha() const override;
    void SetAlpha(float value) override;
    void SetVisibility(bool show) override;

protected:
    void OnInitialization(FabricRetailer&) override {}
    void OnViewModelsReady() override {}
    void DisposeUnmanaged() override;

    engine::ui::CanvasGroup& Group() const;

private:
    mutable engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

} // namespace OrvanePackages::Tech::Structure
