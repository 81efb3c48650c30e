#pragma once
// A button.

#include "platform/runtime/action.h"
#include "platform/ui/selectable.h"

namespace bq {

// A button: onClick runs when a pointer that went down over it goes up over it again (the
// same button), if it is interactable then, as phone players expect. Dragging a scroll view
// that holds it, or lifting the finger elsewhere, clicks nothing.
class Button : public Selectable {
  public:
    Action<> onClick;

    void OnPointerClick(PointerEvent& event) override;
};

}  // namespace bq
