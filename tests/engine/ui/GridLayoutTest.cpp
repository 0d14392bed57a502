/*
 * Builds a panel of child boxes under a grid layout and compares where the children end up with
 * positions worked out by hand. A test calls Build once, changes the grid's settings and runs
 * Frame() before it reads Cell(), so the checks see the result of a layout pass. Cells are 100 x
 * 80 with gaps of 10 and 20, which puts neighbours 110 apart across and 100 apart down.
 */
#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;

class Grid : public uitest::UiFixture {
protected:
    // A 700 x 500 panel with `count` children.
    GridLayoutGroup& Build(int count) {
        panel = &Box("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 500});
        auto& grid = panel->gameObject().AddComponent<GridLayoutGroup>();
        grid.SetCellSize({100, 80});
        grid.SetSpacing({10, 20});
        // Children start at 10 x 10 with alternating pivots, centre for even items and lower-left
        // for odd ones. The grid has to overwrite the size and allow for the pivot, or neighbours
        // would land out of line.
        for (int i = 0; i < count; ++i)
            items.push_back(&Box("Item" + std::to_string(i), panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {10, 10}, {0, 0}, i % 2 ? Vector2(0, 0) : Vector2(0.5f, 0.5f)));
        return grid;
    }
    // Top-left corner of item i measured from the panel's top-left, y downwards.
    Vector2 Cell(int i) {
        // World y grows upwards, so the distance down is panel top minus item top. Column 1, row 1
        // gives (110, 100).
        const engine::Rect p = panel->worldRect();
        const engine::Rect r = items[size_t(i)]->worldRect();
        return Vector2(r.xMin() - p.xMin(), p.yMax() - r.yMax());
    }
    RectTransform* panel = nullptr;
    std::vector<RectTransform*> items;
};

struct CornerCase {
    GridCorner corner;
    GridAxis axis;
    // Column and row of items 0..4 in a grid of 3 columns.
    int cells[5][2];
};

TEST_F(Grid, CellsFillFromEachStartCorner) {
    GridLayoutGroup& grid = Build(5);
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    // Rows count from the top whatever the start corner: filling along rows from LowerLeft puts
    // item 0 in row 1 and the short last line in row 0.
    const CornerCase cases[] = {
        {GridCorner::UpperLeft, GridAxis::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {GridCorner::UpperRight, GridAxis::Horizontal, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        {GridCorner::LowerLeft, GridAxis::Horizontal, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
        {GridCorner::LowerRight, GridAxis::Horizontal, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}},
        // Down the columns first: two rows are needed for five items in three columns.
        {GridCorner::UpperLeft, GridAxis::Vertical, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {GridCorner::LowerRight, GridAxis::Vertical, {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}}},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << int(c.corner) << " axis " << int(c.axis));
        grid.SetStartCorner(c.corner);
        grid.SetStartAxis(c.axis);
        Frame();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const Vector2 expected(float(c.cells[i][0]) * 110.0f, float(c.cells[i][1]) * 100.0f);
            EXPECT_NEAR(Cell(i).x, expected.x, 0.01f);
            EXPECT_NEAR(Cell(i).y, expected.y, 0.01f);
            EXPECT_EQ(items[size_t(i)]->rect().size(), Vector2(100, 80));
        }
    }
}

TEST_F(Grid, PaddingAndAlignmentPlaceTheWholeGrid) {
    GridLayoutGroup& grid = Build(4);
    grid.SetPadding(RectOffset{30, 10, 20, 40});
    // Flexible: (700 - 40 + 10) / 110 = 6 columns fit, so the four items make one row.
    grid.SetChildAlignment(TextAlign::MiddleCenter);
    Frame();
    // The row is 4 * 100 + 3 * 10 = 430 wide and 80 tall inside 660 x 440 of padded room.
    const float left = 30 + (700 - (430 + 40)) * 0.5f;
    // The padding is read as left, right, top, bottom: left comes to 30 + 230 / 2 = 145 and top to
    // 20 + 360 / 2 = 200.
    const float top = 20 + (500 - (80 + 60)) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Cell(i).x, left + 110.0f * float(i), 0.01f);
        EXPECT_NEAR(Cell(i).y, top, 0.01f);
    }
    grid.SetChildAlignment(TextAlign::LowerRight);
    Frame();
    EXPECT_NEAR(Cell(3).x, 700 - 10 - 100, 0.01f);
    EXPECT_NEAR(Cell(3).y, 500 - 40 - 80, 0.01f);
}

TEST_F(Grid, LayoutFollowsChildrenComingAndGoing) {
    GridLayoutGroup& grid = Build(3);
    grid.SetConstraint(GridConstraint::FixedRowCount);
    grid.SetConstraintCount(1);
    // With a single row, each column holds one item, so even the vertical axis lays the items out
    // across: 0, 110, 220.
    grid.SetStartAxis(GridAxis::Vertical);
    Frame();
    EXPECT_NEAR(Cell(2).x, 220.0f, 0.01f);
    items[0]->gameObject().SetActive(false);
    Frame();
    EXPECT_NEAR(Cell(1).x, 0.0f, 0.01f);
    EXPECT_NEAR(Cell(2).x, 110.0f, 0.01f);
    RectTransform& late = Box("Late", panel);
    items.push_back(&late);
    Frame();
    EXPECT_NEAR(Cell(3).x, 220.0f, 0.01f);
    // A flexible grid re-flows into a narrower panel: two per row.
    grid.SetConstraint(GridConstraint::Flexible);
    grid.SetStartAxis(GridAxis::Horizontal);
    // (230 + 10) / 110 leaves 2 whole columns. Item 0 is still inactive and takes no cell, so
    // items 1 and 2 share the first row and item 3 starts the second.
    panel->SetSizeDelta({230, 500});
    Frame();
    EXPECT_NEAR(Cell(2).x, 110.0f, 0.01f);
    EXPECT_NEAR(Cell(3).x, 0.0f, 0.01f);
    EXPECT_NEAR(Cell(3).y, 100.0f, 0.01f);
}

} // namespace
