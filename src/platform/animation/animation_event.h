#pragma once
// A named moment inside an animation state, raised to the game when playback passes it.

#include <string>

namespace bq {

// An event on a state's timeline at a normalised time (0 = start, 1 = end of one pass): the
// name of the function to call on the animated object and the argument it takes, the way
// animation events are authored for a character ("Lift" at the lift moment, "AnimFinish"
// with the hand's index at the end of a lift).
struct AnimationEvent {
    std::string functionName;
    float time = 0;  // normalised, 0..1; values outside are clamped when the controller is bound
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

}  // namespace bq
