#pragma once
// Colour ramps authored by designers (the sky's two ramps among them).

#include <utility>
#include <vector>

#include "platform/math/color.h"

namespace bq {

// One colour stop of a gradient; only r, g, b are used, alpha comes from the alpha keys.
struct GradientColorKey {
    Color color;
    float time = 0;  // 0..1
};

// One opacity stop of a gradient.
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;  // 0..1
};

// How a gradient fills the space between keys.
enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // each key's value holds up to its time, from the previous key on
};

// A colour gradient: colour keys and alpha keys evaluated independently and combined. Keys may
// be stored in any order (blends build them in order of first appearance); evaluation sorts a
// copy by time and leaves the stored order alone.
class Gradient {
  public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {}

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        colorKeys = std::move(colors);
        alphaKeys = std::move(alphas);
    }

    // The colour at time t; before the first key and after the last the end keys hold. No
    // colour keys give white, no alpha keys give alpha 1.
    Color Evaluate(float t) const;
};

}  // namespace bq
