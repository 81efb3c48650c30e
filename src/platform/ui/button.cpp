#include "platform/ui/button.h"

namespace bq {

void Button::OnPointerClick(PointerEvent& /*event*/) {
    if (IsInteractable()) onClick();
}

}  // namespace bq
