/*
 * Supplies what the concrete groups share: choosing the children, measuring them, placing them and
 * sizing the group's own rect. A group's PreferredSize can call ChildSize, which asks a nested
 * fitting group for its PreferredSize, so needs are gathered from the inside out.
 */
#include "platform/ui/layout_group.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/rect_transform.h"

namespace bq {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children()) {
        // Tests the child's own flag only, so an inactive parent does not empty the list.
        if (!child->gameObject().activeSelf()) continue;
        if (RectTransform* rt = child->gameObject().GetComponent<RectTransform>()) children.push_back(rt);
    }
    return children;
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child, const Rect& ownRect) {
    Vector2 size = child.RectFor(ownRect).size();
    if (const LayoutGroup* group = child.GetComponent<LayoutGroup>(); group && group->enabled()) {
        if (group->fitWidth || group->fitHeight) {
            const Vector2 preferred = group->PreferredSize(child.RectFor(ownRect));
            if (group->fitWidth) size.x = preferred.x;
            if (group->fitHeight) size.y = preferred.y;
        }
    }
    return size;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, Vector2 size) {
    // Anchored at the top-left corner, the anchored position is the pivot's offset from it.
    const Vector2 pivot = child.pivot();
    // y counts down here but up in the rect, hence the minus: size 100 by 40 at (10, 20) with a
    // centred pivot gives (60, -40).
    const Vector2 position(x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y));
    child.SetDriven({0, 1}, {0, 1}, position, size);
}

void LayoutGroup::AppendSettings(std::vector<std::uint32_t>& out) const {
    AppendSetting(out, padding.left);
    AppendSetting(out, padding.right);
    AppendSetting(out, padding.top);
    AppendSetting(out, padding.bottom);
    AppendSetting(out, static_cast<int>(childAlignment));
    AppendSetting(out, static_cast<int>(fitWidth));
    AppendSetting(out, static_cast<int>(fitHeight));
}

void LayoutGroup::FitOwnSize(RectTransform& own, const Rect& parentRect) const {
    const Vector2 preferred = PreferredSize(own.RectFor(parentRect));
    Vector2 delta = own.sizeDelta();
    const Vector2 span = own.anchorMax() - own.anchorMin();
    // The anchors already contribute the parent's width times their span, so only the difference
    // is stored: preferred 300 in a parent of 400 gives -100 when stretched fully and 300 when the
    // anchors coincide.
    if (fitWidth) delta.x = preferred.x - parentRect.width * span.x;
    if (fitHeight) delta.y = preferred.y - parentRect.height * span.y;
    own.SetDrivenSizeDelta(delta);
}

}  // namespace bq
