/*
 * Linear remapping and chained blending, each handling its degenerate input before it divides or
 * reads an element.
 */
#include "util/extensions_methods.h"

#include "platform/math/mathf.h"

namespace bq {

float ExtensionsMethods::Remap(float value, float from1, float to1, float from2, float to2) {
    if (to1 == from1) return from2;
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

Vector3 ExtensionsMethods::LerpBetweenMultipleVectors(const std::vector<Vector3>& vectors, float t) {
    if (vectors.empty()) return Vector3::zero();
    const float clamped = Mathf::Clamp01(t);
    Vector3 running = vectors.front();
    for (std::size_t i = 1; i < vectors.size(); ++i) {
        // Later points weigh more: 0, 4, 8 at 0.5 run 2, then 5.
        running = running + (vectors[i] - running) * clamped;
    }
    return running;
}

}  // namespace bq
