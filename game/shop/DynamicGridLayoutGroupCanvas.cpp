#include "game/shop/DynamicGridLayoutGroupCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace OrvanePackages::Meta::Shop {

void DynamicGridLayoutGroupCanvas::Awake() {
    if (!gridLayoutGroup) gridLayoutGroup = GetComponent<engine::ui::GridLayoutGroup>();
}

float DynamicGridLayoutGroupCanvas::CellSize(float width, float height) const {
    if (!gridLayoutGroup) return 0.0f;
    const int32_t columns = std::max(1, column);
    const int32_t lines = std::max(1, line);
    const engine::ui::RectOffset& padding = gridLayoutGroup->padding();
    const engine::Vector2 spacing = gridLayoutGroup->spacing();
    const float byWidth =
        (width - (spacing.x * static_cast<float>(columns - 1) + padding.left + padding.right)) /
        static_cast<float>(columns);
    const float byHeight =
        (height - (spacing.y * static_cast<float>(lines - 1) + padding.top + padding.bottom)) /
        static_cast<float>(lines);
    return std::max(0.0f, std::min(byWidth, byHeight));
}

void DynamicGridLayoutGroupCanvas::UpdateCells() {
    if (!gridLayoutGroup) return;
    engine::ui::RectTransform* container = containerRectTransform.get();
    if (!container) {
        if (engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>())
            container = dynamic_cast<engine::ui::RectTransform*>(&canvas->transform());
    }
    if (!container) return;
    const engine::Rect r = container->rect();
    const float cell = CellSize(r.width, r.height);
    // A fixed column count keeps the rows and columns asked for when the height is what
    // limits the cells (a flexible grid would fit more columns).
    if (gridLayoutGroup->constraint() == engine::ui::GridConstraint::FixedColumnCount &&
        gridLayoutGroup->constraintCount() != std::max(1, column))
        gridLayoutGroup->SetConstraintCount(std::max(1, column));
    // The grid lays out again only when the size really changes.
    if (gridLayoutGroup->cellSize() != engine::Vector2(cell, cell))
        gridLayoutGroup->SetCellSize(engine::Vector2(cell, cell));
}

void DynamicGridLayoutGroupCanvas::Update() {
    UpdateCells();
}

} // namespace OrvanePackages::Meta::Shop
