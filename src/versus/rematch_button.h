#pragma once
// The lose screen's rematch button, as the versus rules see it.

#include <memory>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "powerups/powerup_class.h"

namespace bq {

class Powerup;

// The rematch-with-a-powerup button of the lose screen. It is a powerup button, which lives
// with the interface; the rules only offer it a powerup, hide it and ask what its last
// successful press started. The button tells the rules of every press through
// VersusMatch::RematchPowerupStatus, after its own handling (so the powerup already runs).
class RematchButton : public Component {
  public:
    // Shows the button granting this catalogue entry.
    virtual void Offer(const std::shared_ptr<PowerupClass>& entry) = 0;
    // Hides the button.
    virtual void Hide() = 0;
    // The running powerup of the last successful press, or empty.
    virtual Ref<Powerup> ActivePowerup() const = 0;
};

}  // namespace bq
