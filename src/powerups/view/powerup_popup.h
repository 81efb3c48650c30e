#pragma once
// A holder of one catalogue entry.

#include <memory>

#include "platform/runtime/component.h"
#include "powerups/powerup_class.h"

namespace bq {

// Holds a catalogue entry for a piece of the interface; it has no behaviour of its own and
// nothing in the game reads it.
class PowerupPopup : public Component {
  public:
    std::shared_ptr<PowerupClass> ConnectedPowerup;
};

}  // namespace bq
