/*
 * Passes the lift call on to whatever is wired to Action.
 */
#include "character/lift_event.h"

namespace bq {

void LiftEvent::Lift() {
    Action.Invoke();
}

}  // namespace bq
