#pragma once
// Relay of the lift moment from the animation into the character.

#include "platform/runtime/action.h"
#include "platform/runtime/component.h"

namespace bq {

// Sits on the animated model; the lift animation calls Lift() at the moment of the lift and
// the character template wires `Action` to the character's Bicep().
class LiftEvent : public Component {
  public:
    ::bq::Action<> Action;  // designer-wired

    // Raises Action.
    void Lift();
};

}  // namespace bq
