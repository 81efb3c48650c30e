#pragma once
// The interface of widgets that follow a dragging pointer.

#include "platform/ui/pointer_event.h"

namespace bq {

// Implemented by components that follow a drag (scroll views, sliders). The EventSystem
// gives a drag to the nearest such component at or above the pressed widget, once the
// pointer has moved past the drag threshold (or at its first movement when the handler does
// not use the threshold). A drag taken by another object than the pressed button cancels
// that button's click, so scrolling a list never taps the tile under the finger.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& /*event*/) {}
    virtual void OnDrag(PointerEvent& /*event*/) {}
    virtual void OnEndDrag(PointerEvent& /*event*/) {}
    // Waits for the pointer to move past the EventSystem's drag threshold before dragging.
    virtual bool usesDragThreshold() const { return true; }
};

}  // namespace bq
