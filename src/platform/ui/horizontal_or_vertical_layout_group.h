#pragma once
// Shared part of the row and column layout groups.

#include "platform/math/rect.h"
#include "platform/ui/layout_group.h"

namespace bq {

// Children one after another along one axis with spacing between them. Along the other axis
// each child is aligned by childAlignment, or stretched to the inner size when the
// force-expand flag of that axis is set; along the group's own axis force-expand shares the
// inner length equally among the children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;  // canvas units between neighbours
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;  // last child first

    Vector2 PreferredSize(const Rect& ownRect) const override;
    void Arrange(const Rect& ownRect) override;
    void AppendSettings(std::vector<std::uint32_t>& out) const override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool vertical_;
};

}  // namespace bq
