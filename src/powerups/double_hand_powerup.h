#pragma once
// The second-hand powerup.

#include "powerups/powerup.h"

namespace bq {

// The character lifts with its second hand too, holding a copy of the first hand's object
// (which follows every weight change while it runs). Overlapping activations share the hand;
// the last one to end empties it.
class DoubleHandPowerup : public Powerup {
  public:
    void Init(const std::shared_ptr<PowerupClass>& connected) override;
    void Finished() override;
};

}  // namespace bq
