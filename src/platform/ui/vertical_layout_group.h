#pragma once
// Children in a column.

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace bq {

// Places its children in a column from the top, spacing apart (a shop page's tiles).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace bq
