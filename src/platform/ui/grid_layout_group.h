#pragma once
// Children in a grid of equal cells.

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/layout_group.h"

namespace bq {

// Places its children in equal cells, row by row from the top-left, sizing each child to the
// cell. The number of columns follows the rect's width (Flexible) or is fixed by
// constraintCount as columns or as rows.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};  // canvas units
    Vector2 spacing;             // canvas units between cells
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize(const Rect& ownRect) const override;
    void Arrange(const Rect& ownRect) override;
    void AppendSettings(std::vector<std::uint32_t>& out) const override;

  private:
    // Columns and rows for count children in a rect of this inner width.
    void GridShape(int count, float innerWidth, int& columns, int& rows) const;
};

}  // namespace bq
