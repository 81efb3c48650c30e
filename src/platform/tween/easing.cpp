/*
 * Maps linear tween progress to eased progress. Evaluate settles the ends and out-of-range input
 * itself and passes only values strictly between 0 and 1 to Curve, which holds one formula per
 * Ease value. The bounce curves share OutBounce, mirrored or halved as needed. The functions are
 * pure, so they can be called in any order.
 */
#include "platform/tween/easing.h"

#include <cmath>

namespace bq {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Overshoot of the back curves: about 10 % past the end, the amount players know.
constexpr float kBack = 1.70158f;

// Four parabolas with the same steepness, each shifted to its own centre and raised so that
// neighbours meet at 1. The second is centred on 1.5/d with edges 0.5/d away: 7.5625 *
// (0.5/2.75)^2 = 0.25, plus 0.75 gives 1. Changing n, d or one offset alone opens a jump between
// the pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        // The in-out curves switch formula at t = 0.5, where both halves give 0.5. Here t = 0.75
        // gives u = 0.5 and a result of 0.875, the mirror of 0.125 at t = 0.25.
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088. Callers must
        // cope with results outside 0 to 1; OutBack is the mirror image and reaches about 1.088 at
        // the same t.
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // The larger constant makes up for each half being scaled by 0.5, which would
            // otherwise halve the overshoot. At t = 0.25 the result is about -0.1.
            constexpr float c = kBack * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((c + 1.0f) * u - c) * 0.5f;
            }
            float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height. At t = 0.25,
            // OutBounce(0.5) is 0.765625, so the result is (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only for an Ease value outside the enumeration, which then behaves as Linear.
    return t;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // NaN fails both comparisons and so lands on 0.
    if (!(t > 0.0f)) return 0.0f;
    // Returning the constant, not the formula's result, keeps rounding in sin, cos or the
    // polynomials from leaving a tween slightly off its end value.
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

// Returns string literals, so the caller never frees the result. A new Ease value needs a case
// both here and in Curve.
const char* Easing::Name(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "Unknown";
}

}  // namespace bq
