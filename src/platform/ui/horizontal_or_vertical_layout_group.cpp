/*
 * Measures and places children one after another, for rows and columns alike. vertical_ picks
 * which of width and height runs along the group and which across, so one set of sums serves both
 * directions. Arrange first settles the sizes and their total, then walks a cursor through the
 * children; PreferredSize adds up the child sizes without force-expand.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"

namespace bq {

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(const Rect& ownRect) const {
    const auto children = LayoutChildren();
    float along = 0;
    float across = 0;
    for (const RectTransform* child : children) {
        const Vector2 size = ChildSize(*child, ownRect);
        along += vertical_ ? size.y : size.x;
        across = Mathf::Max(across, vertical_ ? size.x : size.y);
    }
    // Guarded because size() is unsigned: with no children, size() - 1 would wrap to a huge gap
    // count.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    const float padX = padding.left + padding.right;
    const float padY = padding.top + padding.bottom;
    return vertical_ ? Vector2(across + padX, along + padY) : Vector2(along + padX, across + padY);
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& ownRect) {
    auto children = LayoutChildren();
    if (children.empty()) return;
    // Reversed before the sizes are gathered, so sizes[i] still belongs to children[i].
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const float innerW = ownRect.width - padding.left - padding.right;
    const float innerH = ownRect.height - padding.top - padding.bottom;
    const float innerAlong = vertical_ ? innerH : innerW;
    const float innerAcross = vertical_ ? innerW : innerH;
    const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const float n = static_cast<float>(children.size());

    std::vector<Vector2> sizes;
    float total = spacing * (n - 1);
    for (const RectTransform* child : children) {
        Vector2 size = ChildSize(*child, ownRect);
        float& a = vertical_ ? size.y : size.x;
        float& c = vertical_ ? size.x : size.y;
        // The gaps are taken out before sharing: 320 inside with 3 children and spacing 10 gives
        // (320 - 20) / 3 = 100 each.
        if (expandAlong) a = (innerAlong - spacing * (n - 1)) / n;
        if (expandAcross) c = innerAcross;
        total += a;
        sizes.push_back(size);
    }

    const float alongFraction =
        vertical_ ? VerticalFractionFromTop(childAlignment) : HorizontalFraction(childAlignment);
    const float acrossFraction =
        vertical_ ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    // The alignment decides how much of the leftover length goes before the first child. With
    // expandAlong nothing is left over, rounding aside, so alignment has no effect along the axis.
    float cursor = (innerAlong - total) * alongFraction;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = sizes[i];
        const float a = vertical_ ? size.y : size.x;
        const float c = vertical_ ? size.x : size.y;
        const float acrossOffset = (innerAcross - c) * acrossFraction;
        const float x = padding.left + (vertical_ ? acrossOffset : cursor);
        const float y = padding.top + (vertical_ ? cursor : acrossOffset);
        PlaceChild(*children[i], x, y, size);
        cursor += a + spacing;
    }
}

// A setting added to this class needs its word here too, or a change to it would not show in the
// list.
void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<std::uint32_t>& out) const {
    LayoutGroup::AppendSettings(out);
    AppendSetting(out, spacing);
    AppendSetting(out, static_cast<int>(childForceExpandWidth));
    AppendSetting(out, static_cast<int>(childForceExpandHeight));
    AppendSetting(out, static_cast<int>(reverseArrangement));
}

}  // namespace bq
