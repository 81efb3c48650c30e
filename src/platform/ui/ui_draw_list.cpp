/*
 * Hit tests scan the draw list from its end, so the item drawn last wins.
 */
#include "platform/ui/ui_draw_list.h"

#include "platform/ui/graphic.h"

namespace bq {

const UIDrawItem* UIDrawList::RaycastItem(Vector2 p) const {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget) continue;
        if (!it->rect.Contains(p)) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        // Points into items, so adding to or clearing the list invalidates it.
        return &*it;
    }
    return nullptr;
}

Graphic* UIDrawList::Raycast(Vector2 p) const {
    const UIDrawItem* item = RaycastItem(p);
    return item ? item->graphic : nullptr;
}

}  // namespace bq
