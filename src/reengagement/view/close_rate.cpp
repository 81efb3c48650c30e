/*
 * Forwards the call to the current RateScreen, or does nothing without one.
 */
#include "reengagement/view/close_rate.h"

#include "reengagement/view/rate_screen.h"

namespace bq {

void CloseRate::CloseRateUI() {
    if (RateScreen::instance) RateScreen::instance->CloseTrigger();
}

}  // namespace bq
