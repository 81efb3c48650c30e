#pragma once
// The auto-tap powerup.

#include "platform/runtime/ref.h"
#include "powerups/powerup.h"

namespace bq {

class Animator;

// Taps for the player while it runs and speeds the lift animation up by one. The taps come
// from the template's own repeating animation, whose event calls Click(): its rate is the
// auto-tap rate. Overlapping activations add up.
class AutoClick : public Powerup {
  public:
    Ref<Animator> anim;  // designer: the repeating animation that calls Click(); not driven by code

    void Init(const std::shared_ptr<PowerupClass>& connected) override;
    void Finished() override;
    // One tap for the character, exactly as the player's own. A paused powerup does not tap.
    void Click();
};

}  // namespace bq
