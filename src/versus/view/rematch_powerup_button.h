#pragma once
// The lose screen's rematch button: a powerup button that reports to the versus mode.

#include "platform/runtime/ref.h"
#include "versus/rematch_button.h"

namespace bq {

class PowerupButton;
class VersusMatch;

// Sits on the same object as its PowerupButton, added after it, so its first frame (which
// subscribes the versus mode to the button's outcomes) comes after the button's own: by the
// time the mode hears of a granted press, the powerup of that press already runs.
class RematchPowerupButton : public RematchButton {
  public:
    Ref<PowerupButton> button;  // designer: the powerup button it drives
    Ref<VersusMatch> versus;    // designer: the mode told of every press

    void Start() override;

    void Offer(const std::shared_ptr<PowerupClass>& entry) override;
    void Hide() override;
    Ref<Powerup> ActivePowerup() const override;
};

}  // namespace bq
