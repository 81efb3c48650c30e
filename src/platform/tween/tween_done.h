#pragma once
// Waiting for a tween from a timed sequence.

#include "platform/routine/routine.h"
#include "platform/tween/tween.h"

namespace bq {

// Waits until the tween has completed or was killed (or its target destroyed):
//   TweenDone grown(Tween::Scale(transform(), 1.2f, 0.25f));
//   co_await grown;
// Name the wait before awaiting it: GCC 12 destroys a temporary awaitable whose condition
// captures something with a destructor (here the tween's handle) twice when it is built inside
// the co_await expression itself.
// Like every condition wait it goes straight on when the tween is already over, and otherwise
// looks once per frame, in the routine stage, which comes before the tween stage: a tween
// that completes in frame N resumes its routine in frame N + 1.
struct TweenDone : Until {
    explicit TweenDone(const Tween& tween) : Until([tween] { return !tween.IsActive(); }) {}
};

}  // namespace bq
