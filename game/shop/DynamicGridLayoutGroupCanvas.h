#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace OrvanePackages::Meta::Shop {

// Sizes a grid's cells so that `line` rows and `column` columns of square cells fit the
// container (the parent canvas's rectangle when none is set).
class DynamicGridLayoutGroupCanvas : public engine::Component {
public:
    int32_t line = 3;
    int32_t column = 3;
    engine::Ref<engine::ui::GridLayoutGroup> gridLayoutGroup;
    engine::Ref<engine::ui::RectTransform> containerRectTransform;

    // The side of a cell for a container of that size.
    float CellSize(float width, float height) const;
    void UpdateCells();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace OrvanePackages::Meta::Shop
