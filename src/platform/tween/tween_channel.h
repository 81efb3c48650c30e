#pragma once
// What a tween drives: the link between a tween's timing and the values it changes.

#include "platform/tween/easing.h"

namespace bq {

// The values one tween changes. The engine owns the timing (delay, duration, loops, easing
// choice) and tells the channel when to read its start values and where along the way it is;
// the channel reads and writes its target. Layers above plug in kinds of their own (a UI
// widget's anchored position, say) by handing a channel to TweenEngine::Create.
class TweenChannel {
  public:
    virtual ~TweenChannel() = default;
    // The tween starts (after its delay): read the start values. With `relative`, the end
    // value the channel was made with is an offset from the start.
    virtual void Start(bool relative) = 0;
    // Sets the values for progress t along the way from start (0) to end (1); yoyo passes run
    // t from 1 back to 0. The channel applies `ease` to t itself, so kinds made of several
    // segments (a punch) can ease each segment.
    virtual void Apply(float t, Ease ease) = 0;
};

}  // namespace bq
