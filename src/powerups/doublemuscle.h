#pragma once
// The double-muscle powerup.

#include "platform/runtime/ref.h"
#include "powerups/powerup.h"

namespace bq {

class Transform;

// Doubles the muscle of every lift while it runs, and keeps a particle field around the body
// scaled to the body's shape. The doubling is on top of the Earning upgrade; overlapping
// activations double once, and the last one to end takes the doubling away.
class Doublemuscle : public Powerup {
  public:
    Ref<Transform> particleField;  // designer: the particle effect around the character

    void Init(const std::shared_ptr<PowerupClass>& connected) override;
    void InheritUpdate() override;
    void Finished() override;

    // The field's uniform scale at a body shape weight: 0.7 at 100, 1.0 at 40, 1.3 at -20.
    static float ParticleScale(float bodyShapeWeight);
};

}  // namespace bq
