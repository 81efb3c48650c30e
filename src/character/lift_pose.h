#pragma once
// The arm motion of the character's lift animation.

#include <string>
#include <vector>

#include "platform/animation/animator_state_machine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Animator;
class Transform;

// Poses the character's arms from its animator. Our animation states carry the timing, the
// tags and the events of a lift but no transform curves, so the motion a lift clip would
// play lives here: while a layer is in a state tagged "Bicep" its arm curls up to `curlDegrees`
// half way through the lift and back down at the end; otherwise it rests, slightly bent with a
// weight in hand, straight when the hand is not available (its "_Avaible" flag is off), and
// breathes with the idle state's loop. A won battle (the result layer in its "Victory" state)
// flexes both arms, pulsing five times, whatever the hands do. It runs in Update, before the
// character moves the hand holders after the animation, so the held weight stays in the fist.
class LiftPose : public Component {
  public:
    // One arm: the elbow it bends and the animator layer and flag it follows.
    struct Arm {
        Ref<Transform> elbow;
        int layer = 0;
        std::string availableParameter;  // the hand's TriggerName + "_Avaible"
    };

    Ref<Animator> animator;
    std::vector<Arm> arms;
    float restDegrees = 20.0f;   // elbow bend holding a weight at rest
    float curlDegrees = 130.0f;  // elbow bend at the top of a lift
    float breathDegrees = 3.0f;  // idle sway either side of the rest bend
    int resultLayer = -1;        // layer whose "Victory" state flexes both arms; -1 for none

    void Update() override;

    // The elbow bend at normalised time t of a lift: from `rest` up to `peak` at t = 0.5 and
    // back to `rest` at t = 1 (t is clamped to 0..1, as a finished lift holds its last pose).
    static float CurlAt(float t, float rest, float peak);

  private:
    // The arms' flags, looked up once per controller rather than by name every frame.
    std::vector<AnimatorParameter> flags_;
};

}  // namespace bq
