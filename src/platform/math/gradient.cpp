#include "platform/math/gradient.h"

#include <algorithm>
#include <cmath>

namespace bq {

namespace {

// Value of sorted keys at time t; Value(key) reads the key's value, Mix blends two of them.
template <class Key, class Value, class Mix>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value value, Mix mix) {
    if (t <= keys.front().time) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    // First key strictly after t; the one before it is at or before t. Keys at equal times
    // therefore make a hard step, the later one winning from that time on.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    if (mode == GradientMode::Fixed) return prev->time == t ? value(*prev) : value(*next);
    float span = next->time - prev->time;
    float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return mix(value(*prev), value(*next), f);
}

template <class Key>
const std::vector<Key>& SortedByTime(const std::vector<Key>& keys, std::vector<Key>& scratch) {
    auto byTime = [](const Key& a, const Key& b) { return a.time < b.time; };
    if (std::is_sorted(keys.begin(), keys.end(), byTime)) return keys;
    scratch = keys;
    // Stable, so keys sharing a time keep the order the designer gave them.
    std::stable_sort(scratch.begin(), scratch.end(), byTime);
    return scratch;
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    if (std::isnan(t)) t = 0.0f;
    Color rgb = Color::white();
    if (!colorKeys.empty()) {
        std::vector<GradientColorKey> scratch;
        rgb = Sample(
            SortedByTime(colorKeys, scratch), t, mode, [](const GradientColorKey& k) { return k.color; },
            [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    }
    float alpha = 1.0f;
    if (!alphaKeys.empty()) {
        std::vector<GradientAlphaKey> scratch;
        alpha = Sample(
            SortedByTime(alphaKeys, scratch), t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float f) { return a + (b - a) * f; });
    }
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace bq
