/*
 * Arranges children in rows of equal cells and works out the space they need. PreferredSize and
 * Arrange both take their column and row counts from GridShape, so measuring and placing agree for
 * the same rect and settings. The children's own sizes are not consulted; cellSize replaces them.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace bq {

void GridLayoutGroup::GridShape(int count, float innerWidth, int& columns, int& rows) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = fixed;
            break;
        case Constraint::FixedRowCount:
            // Rounds up so that the fixed number of rows is enough: 7 children in 3 rows need (7 +
            // 2) / 3 = 3 columns.
            columns = std::max(1, (count + fixed - 1) / fixed);
            break;
        case Constraint::Flexible: {
            const float step = cellSize.x + spacing.x;
            // n cells need n steps less one gap, hence the added spacing: width 320 with cells of
            // 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps a quotient just under
            // a whole number from losing a column.
            columns = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step + 1e-4f)) : 1;
            // At least one column, even with no children, keeps the divisions by columns valid.
            columns = std::clamp(columns, 1, std::max(1, count));
            break;
        }
    }
    rows = count > 0 ? (count + columns - 1) / columns : 0;
}

Vector2 GridLayoutGroup::PreferredSize(const Rect& ownRect) const {
    const int count = static_cast<int>(LayoutChildren().size());
    int columns = 1;
    int rows = 0;
    GridShape(count, ownRect.width - padding.left - padding.right, columns, rows);
    const auto extent = [](int cells, float cell, float gap) {
        return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
    };
    return {padding.left + padding.right + extent(count > 0 ? columns : 0, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange(const Rect& ownRect) {
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const float innerW = ownRect.width - padding.left - padding.right;
    const float innerH = ownRect.height - padding.top - padding.bottom;
    int columns = 1;
    int rows = 0;
    GridShape(count, innerW, columns, rows);
    const float blockW =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // The block is aligned as a whole, so a short last row still starts at the block's left edge.
    const float startX = padding.left + (innerW - blockW) * HorizontalFraction(childAlignment);
    const float startY = padding.top + (innerH - blockH) * VerticalFractionFromTop(childAlignment);
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        PlaceChild(*children[static_cast<std::size_t>(i)],
                   startX + static_cast<float>(column) * (cellSize.x + spacing.x),
                   startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

void GridLayoutGroup::AppendSettings(std::vector<std::uint32_t>& out) const {
    LayoutGroup::AppendSettings(out);
    AppendSetting(out, cellSize.x);
    AppendSetting(out, cellSize.y);
    AppendSetting(out, spacing.x);
    AppendSetting(out, spacing.y);
    AppendSetting(out, static_cast<int>(constraint));
    AppendSetting(out, constraintCount);
}

}  // namespace bq
