#pragma once
// Relay of the end of a lift from the animation into the character.

#include "platform/runtime/action.h"
#include "platform/runtime/component.h"

namespace bq {

// Sits on the animated model; each hand's lift animation calls AnimFinish(i) at its end, i
// being the hand's index, and the character template wires `OnAnimFinish` to the character's
// AnimFinishEvent(int).
class AnimFinishEvent : public Component {
  public:
    Action<int> OnAnimFinish;  // designer-wired

    // Raises OnAnimFinish with index.
    void AnimFinish(int index);
};

}  // namespace bq
