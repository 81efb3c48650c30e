#pragma once

#include <memory>
#include <vector>

#include "platform/math/gradient.h"
#include "platform/math/texture2d.h"

namespace bq {

// Helpers over colour gradients: baking one into a ramp texture (the sky) and blending two.
class GradientUtil {
  public:
    GradientUtil() = delete;

    // A new 256 x 1 texture; pixel i holds the gradient at time i / 255, so pixel 0 is time 0 and
    // pixel 255 time 1. The pixels are applied once.
    static std::shared_ptr<Texture2D> GradientToTexture(const Gradient& gradient);

    // A new gradient between a and b at t (clamped to 0..1), keyed at every distinct colour and
    // alpha key time of a, then b, in order of first appearance (not sorted).
    static Gradient Lerp(const Gradient& a, const Gradient& b, float t);
    // The same, keyed at the colour key times only; colour and alpha are both still blended.
    static Gradient LerpNoAlpha(const Gradient& a, const Gradient& b, float t);
    // The same, keyed at the alpha key times only.
    static Gradient LerpNoColor(const Gradient& a, const Gradient& b, float t);
    // Between the first two gradients of the list, keyed at the key times of all of them (each
    // gradient's colour times, then its alpha times). A list of one gives that gradient sampled
    // at its own key times; an empty list gives an empty gradient.
    static Gradient Lerp(const std::vector<Gradient>& gradients, float t);

  private:
    static Gradient Blend(const Gradient& a, const Gradient& b, float t, bool noAlpha, bool noColor);
    static Gradient BlendAt(const std::vector<float>& times, const Gradient& a, const Gradient& b, float t);
};

}  // namespace bq
