/*
 * Passes the rect's object to the layout held by its runtime's EventSystem, which rebuilds it
 * immediately.
 */
#include "platform/ui/layout_rebuilder.h"

#include "platform/runtime/runtime.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace bq {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    EventSystem::Install(rect.runtime()).layout().Rebuild(rect.gameObject());
}

}  // namespace bq
