#include "platform/runtime/random.h"

#include <algorithm>
#include <limits>

namespace bq {

float Random::value() {
    // Dividing by the largest output (not 2^32) makes 1 reachable, as the inclusive range needs.
    constexpr double kMax = static_cast<double>(std::numeric_limits<uint32_t>::max());
    return static_cast<float>(static_cast<double>(engine_()) / kMax);
}

float Random::Range(float a, float b) {
    float t = value();
    float r = a + (b - a) * t;
    // Rounding in the blend may step just outside; the ends are part of the range.
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely when span does not divide 2^32.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<int64_t>(draw % span));
}

}  // namespace bq
