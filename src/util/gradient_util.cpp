/*
 * Bakes a gradient into a one-row texture or blends two gradients into a new one. Blending first
 * collects a list of key times without repeats, then samples both inputs at each time and mixes
 * the samples, so the inputs need not have matching keys. The public blends differ only in which
 * key times they collect.
 */
#include "util/gradient_util.h"

#include <algorithm>

#include "platform/math/mathf.h"

namespace bq {

namespace {

// Appends TIME unless an equal time is already listed.
void AddTime(std::vector<float>& times, float time) {
    // Equality is exact, so times that differ by rounding stay separate keys.
    if (std::find(times.begin(), times.end(), time) == times.end()) times.push_back(time);
}

void AddTimes(std::vector<float>& times, const Gradient& g, bool colorTimes, bool alphaTimes) {
    if (colorTimes) {
        for (const GradientColorKey& key : g.colorKeys) AddTime(times, key.time);
    }
    if (alphaTimes) {
        for (const GradientAlphaKey& key : g.alphaKeys) AddTime(times, key.time);
    }
}

}  // namespace

std::shared_ptr<Texture2D> GradientUtil::GradientToTexture(const Gradient& gradient) {
    constexpr int kWidth = 256;
    auto texture = std::make_shared<Texture2D>(kWidth, 1);
    for (int i = 0; i < kWidth; ++i) {
        texture->SetPixel(i, 0, gradient.Evaluate(static_cast<float>(i) / static_cast<float>(kWidth - 1)));
    }
    texture->Apply();
    return texture;
}

Gradient GradientUtil::Lerp(const Gradient& a, const Gradient& b, float t) {
    return Blend(a, b, t, false, false);
}

Gradient GradientUtil::LerpNoAlpha(const Gradient& a, const Gradient& b, float t) {
    return Blend(a, b, t, true, false);
}

Gradient GradientUtil::LerpNoColor(const Gradient& a, const Gradient& b, float t) {
    return Blend(a, b, t, false, true);
}

Gradient GradientUtil::Lerp(const std::vector<Gradient>& gradients, float t) {
    if (gradients.empty()) return Gradient();
    std::vector<float> times;
    for (const Gradient& g : gradients) AddTimes(times, g, true, true);
    const Gradient& a = gradients[0];
    // A lone gradient serves as both ends, so the difference is zero and t has no effect.
    const Gradient& b = gradients.size() > 1 ? gradients[1] : gradients[0];
    return BlendAt(times, a, b, t);
}

Gradient GradientUtil::Blend(const Gradient& a, const Gradient& b, float t, bool noAlpha, bool noColor) {
    // All of a's times come before b's, colour before alpha.
    std::vector<float> times;
    // The flags drop key times, not channels: without alpha times, an alpha key at 0.5 between
    // colour keys at 0 and 1 is never sampled.
    if (!noColor) {
        AddTimes(times, a, true, false);
        AddTimes(times, b, true, false);
    }
    if (!noAlpha) {
        AddTimes(times, a, false, true);
        AddTimes(times, b, false, true);
    }
    return BlendAt(times, a, b, t);
}

Gradient GradientUtil::BlendAt(const std::vector<float>& times, const Gradient& a, const Gradient& b,
                               float t) {
    const float f = Mathf::Clamp01(t);
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    colors.reserve(times.size());
    alphas.reserve(times.size());
    for (float k : times) {
        const Color ca = a.Evaluate(k);
        const Color cb = b.Evaluate(k);
        // Alpha is mixed along with the colour: 0.2 and 0.6 at f = 0.5 give 0.4.
        const Color c = ca + (cb - ca) * f;
        colors.push_back({c, k});
        // Each time yields one colour key and one alpha key, so both lists have the length of
        // times.
        alphas.push_back({c.a, k});
    }
    return Gradient(std::move(colors), std::move(alphas));
}

}  // namespace bq
