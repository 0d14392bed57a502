/*
 * Places children in a grid of equal cells, usually with a delay: a setter that sees a real
 * change, or enabling the group, queues it in a shared static list that RebuildPending drains
 * later. LayoutNow works in three steps: the cell counts, then the size and offset of the block in
 * use, then the position of each child. m_Pending mirrors membership of the list, so code that
 * takes a group out has to clear the flag too.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/ValueType.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::SetPadding(const RectOffset& value) {
    if (value == m_Padding) return;
    m_Padding = value;
    SetDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 value) {
    if (value == m_CellSize) return;
    m_CellSize = value;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 value) {
    if (value == m_Spacing) return;
    m_Spacing = value;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(GridCorner value) {
    if (value == m_StartCorner) return;
    m_StartCorner = value;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(GridAxis value) {
    if (value == m_StartAxis) return;
    m_StartAxis = value;
    SetDirty();
}
void GridLayoutGroup::SetChildAlignment(TextAlign value) {
    if (value == m_ChildAlignment) return;
    m_ChildAlignment = value;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(GridConstraint value) {
    if (value == m_Constraint) return;
    m_Constraint = value;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int32_t value) {
    // LayoutNow divides by this count, so it is kept at 1 or more. Clamping before the comparison
    // means that 0 on top of 1 is no change.
    value = std::max(value, 1);
    if (value == m_ConstraintCount) return;
    m_ConstraintCount = value;
    SetDirty();
}

void GridLayoutGroup::SetDirty() {
    // A disabled group is not queued. Changes made meanwhile are picked up because OnEnable calls
    // this again.
    if (m_Pending || !isActiveAndEnabled()) return;
    m_Pending = true;
    s_Pending.push_back(this);
}

void GridLayoutGroup::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) rt->m_LayoutGroup = this;
    SetDirty();
}

void GridLayoutGroup::OnDisable() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform()); rt && rt->m_LayoutGroup == this)
        rt->m_LayoutGroup = nullptr;
    // The list holds raw pointers, so a group must not stay in it once disabled.
    if (m_Pending) std::erase(s_Pending, this);
    m_Pending = false;
}

void GridLayoutGroup::RebuildPending() {
    // A layout resizes children, whose own grids then wait their turn: a few passes settle
    // nested grids.
    static std::vector<GridLayoutGroup*> batch;
    // The cap ends the loop even if layouts keep queuing each other. Whatever is left stays in
    // s_Pending for the next call.
    for (int pass = 0; pass < 8 && !s_Pending.empty(); ++pass) {
        batch.swap(s_Pending);
        // All flags are cleared before the first layout runs, so that a group resized by an
        // earlier one in the batch can queue itself again.
        for (GridLayoutGroup* g : batch)
            g->m_Pending = false;
        for (GridLayoutGroup* g : batch)
            g->LayoutNow();
        batch.clear();
    }
}

void GridLayoutGroup::LayoutNow() {
    // Covers a direct call, and also a group queued again by an earlier one in the same batch: it
    // is about to be laid out, so the next pass need not repeat it.
    if (m_Pending) {
        std::erase(s_Pending, this);
        m_Pending = false;
    }
    auto* self = dynamic_cast<RectTransform*>(&transform());
    if (!self) return;
    std::vector<RectTransform*> children;
    for (Transform* t : self->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && rt->gameObject().activeSelf() && !rt->gameObject().IsDestroying())
            children.push_back(rt);
    }
    const int n = int(children.size());
    if (n == 0) return;
    const Rect r = self->rect();
    const Vector2 cell = m_CellSize, gap = m_Spacing;

    int cellsX = 1, cellsY = 1;
    // The other count is rounded up: 7 children in 3 columns give 7 / 3 + 1 = 3 rows.
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        cellsY = m_ConstraintCount;
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        // As many as fit the padded rectangle (at least one).
        auto fit = [](float space, float size, float spacing) {
            // Cells that take up no room would fit without end. INT_MAX means no limit here and is
            // cut down to the number of children below.
            if (size + spacing <= 0.0f) return INT_MAX;
            // n cells have only n - 1 gaps, so one gap is added to the space first. With 320
            // units, cells of 100 and gaps of 10 this is 330 / 110 = 3; the 0.001 keeps rounding
            // from making it 2.
            return std::max(1, int(std::floor((space + spacing + 0.001f) / (size + spacing))));
        };
        cellsX = fit(r.width - float(m_Padding.horizontal()), cell.x, gap.x);
        cellsY = fit(r.height - float(m_Padding.vertical()), cell.y, gap.y);
    }

    const int cornerX = int(m_StartCorner) % 2;
    const int cornerY = int(m_StartCorner) / 2;
    // perMainAxis is where the fill wraps, while actualX and actualY are the block that gets
    // aligned. If 4 by 3 cells fit and 6 children fill horizontally, the block is 4 by 2. Children
    // beyond what fits continue outside the block.
    int perMainAxis, actualX, actualY;
    if (m_StartAxis == GridAxis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, int(std::ceil(float(n) / float(perMainAxis))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, int(std::ceil(float(n) / float(perMainAxis))));
    }
    const Vector2 required(float(actualX) * cell.x + float(actualX - 1) * gap.x,
                           float(actualY) * cell.y + float(actualY - 1) * gap.y);
    // Offsets from the top-left inner corner, y growing downwards.
    const float alignX = float(int(m_ChildAlignment) % 3) * 0.5f;
    // The alignment is read as row * 3 + column, so 5 gives alignX 1 and alignY 0.5.
    const float alignY = float(int(m_ChildAlignment) / 3) * 0.5f;
    // alignX is the share of the free width put on the left. A 430 wide block in a 500 wide
    // rectangle with padding 10 left and 20 right leaves 40, so centring starts it at 10 + 20 =
    // 30.
    const float startX =
        float(m_Padding.left) + (r.width - (required.x + float(m_Padding.horizontal()))) * alignX;
    const float startY =
        float(m_Padding.top) + (r.height - (required.y + float(m_Padding.vertical()))) * alignY;

    for (int i = 0; i < n; ++i) {
        int x, y;
        if (m_StartAxis == GridAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the block in use: with 4 columns, column 0 becomes 3.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[size_t(i)];
        const float left = startX + (cell.x + gap.x) * float(x);
        const float top = startY + (cell.y + gap.y) * float(y);
        const Vector2 pivot = child.pivot();
        // Both anchors sit on one point, which makes the size delta the full size and the anchored
        // position an offset from the top-left corner.
        child.SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
        child.SetSizeDelta(cell);
        // The position is that of the pivot, and y grows upwards here. A cell of 100 at left 30,
        // top 10 with a centred pivot lands at (80, -60).
        child.SetAnchoredPosition(
            Vector2(left + cell.x * pivot.x, -top - cell.y * (1.0f - pivot.y)));
    }
}

} // namespace engine::ui

namespace engine {
// The numbers in these tables repeat the enum values in the header and have to change with them.
const EnumTable& EnumTraits<ui::GridCorner>::Table() {
    static const EnumTable table{
        {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}};
    return table;
}
const EnumTable& EnumTraits<ui::GridAxis>::Table() {
    static const EnumTable table{{{"Horizontal", 0}, {"Vertical", 1}}};
    return table;
}
const EnumTable& EnumTraits<ui::GridConstraint>::Table() {
    static const EnumTable table{{{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}};
    return table;
}
} // namespace engine
