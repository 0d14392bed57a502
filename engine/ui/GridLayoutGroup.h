#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextGenerator.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

enum class GridCorner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis : int32_t { Horizontal = 0, Vertical = 1 };
enum class GridConstraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Places its active children in a grid of equal cells: they fill along startAxis from
// startCorner, as many per row (or column) as fit the padded width (or height) unless the
// constraint fixes the count, and the grid as a whole sits in the rectangle by childAlignment.
// Children are anchored to the top-left corner and sized to the cell. The layout is redone
// when a setting, the rectangle or the set of active children changes (at the next canvas
// update, or at once with LayoutNow).
class GridLayoutGroup : public Component {
public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& value);
    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 value);
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 value);
    GridCorner startCorner() const { return m_StartCorner; }
    void SetStartCorner(GridCorner value);
    GridAxis startAxis() const { return m_StartAxis; }
    void SetStartAxis(GridAxis value);
    TextAlign childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAlign value);
    GridConstraint constraint() const { return m_Constraint; }
    void SetConstraint(GridConstraint value);
    int32_t constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int32_t value);

    void SetDirty();
    void LayoutNow();
    // Runs the pending layouts (Canvas::ForceUpdateCanvases calls it).
    static void RebuildPending();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesUpdates() const override { return false; }

private:
    RectOffset m_Padding;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing;
    GridCorner m_StartCorner = GridCorner::UpperLeft;
    GridAxis m_StartAxis = GridAxis::Horizontal;
    TextAlign m_ChildAlignment = TextAlign::UpperLeft;
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int32_t m_ConstraintCount = 2;
    bool m_Pending = false;

    static inline std::vector<GridLayoutGroup*> s_Pending;
};

} // namespace engine::ui

namespace engine {
template <> struct EnumTraits<ui::GridCorner> { static const EnumTable& Table(); };
template <> struct EnumTraits<ui::GridAxis> { static const EnumTable& Table(); };
template <> struct EnumTraits<ui::GridConstraint> { static const EnumTable& Table(); };
} // namespace engine
