#pragma once
// The end of the rating prompt's closing animation.

#include "platform/runtime/component.h"

namespace bq {

// Sits beside the prompt's animator; the closing animation's last event calls CloseRateUI.
class CloseRate : public Component {
  public:
    // Finishes the prompt: CloseTrigger of the RateScreen instance.
    void CloseRateUI();
};

}  // namespace bq
