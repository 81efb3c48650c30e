#pragma once
// Easing curves for tweens. Depends on nothing but <cmath>; knows nothing of targets or time.

namespace bq {

// The shape of a tween's progress over its duration. OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Static collection of easing curves: maps linear progress t in [0,1] to eased progress.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween always lands on its
// end value; the back curves overshoot in between. Callers blend start + (end - start) * eased,
// which keeps every curve right for any start value.
struct Easing {
    // t outside [0,1] (and NaN) is clamped first, so a late frame never overshoots the end.
    static float Evaluate(Ease ease, float t);
    // The designer-facing name ("OutBounce"); "Unknown" for a value out of range.
    static const char* Name(Ease ease);
};

}  // namespace bq
