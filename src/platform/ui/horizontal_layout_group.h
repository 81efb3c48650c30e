#pragma once
// Children in a row.

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace bq {

// Places its children in a row from the left, spacing apart (a bar of buttons).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace bq
